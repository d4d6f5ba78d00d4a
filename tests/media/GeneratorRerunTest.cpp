// The generator writes the same bytes on every run: nothing it draws or
// synthesises depends on the time, on memory addresses or on unseeded chance.

#include "MediaCatalogue.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(MediaGenerator, SecondRunWritesTheSameBytes)
{
    QTemporaryDir rerun;
    ASSERT_TRUE(rerun.isValid());
    QProcess generator;
    generator.start(MEDIA_GENERATOR, {rerun.filePath("data"), rerun.filePath("media/layout"),
                                      rerun.filePath("media/contact-sheet.png")});
    ASSERT_TRUE(generator.waitForFinished(120000)) << "the generator did not finish";
    ASSERT_EQ(generator.exitCode(), 0) << generator.readAllStandardError().toStdString();

    for (const MediaFile& file : mediaCatalogue()) {
        QFile again(rerun.filePath(file.path));
        ASSERT_TRUE(again.open(QIODevice::ReadOnly)) << file.path << " was not written again";
        EXPECT_TRUE(again.readAll() == builtBytes(file.path)) << file.path << " changed between runs";
    }
}

} // namespace
