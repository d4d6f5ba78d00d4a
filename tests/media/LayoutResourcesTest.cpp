// The layout pictures are embedded in the program exactly as generated.

#include "layout_pictures.h"
#include "MediaCatalogue.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

std::string nameOf(const testing::TestParamInfo<MediaFile>& info) { return testNameOf(info.param); }

class LayoutResource : public testing::TestWithParam<MediaFile> {};

TEST_P(LayoutResource, EmbeddedPictureIsTheBuiltFile)
{
    // Called before any path under ":/layout/" is opened.
    initLayoutPictures();
    const MediaFile& file = GetParam();
    // Only the file name is kept: "media/layout/P1.bmp" is looked up as ":/layout/P1.bmp".
    QFile resource(":/layout/" + QFileInfo(builtPath(file.path)).fileName());
    ASSERT_TRUE(resource.open(QIODevice::ReadOnly)) << resource.fileName().toStdString() << " is not embedded";
    const QByteArray built = builtBytes(file.path);
    // Without this, a missing built file would equal an empty resource and pass.
    ASSERT_FALSE(built.isEmpty()) << file.path << " is missing";
    EXPECT_TRUE(resource.readAll() == built) << resource.fileName().toStdString() << " differs from " << file.path;
}

// Takes the layout bitmaps alone, leaving out the PNG icons in the same folder and the copies
// under data.
INSTANTIATE_TEST_SUITE_P(Media, LayoutResource, testing::ValuesIn(catalogueWhere([](const MediaFile& f) {
                             return f.kind == Kind::Bitmap && QString(f.path).startsWith("media/layout/");
                         })),
                         nameOf);

} // namespace
