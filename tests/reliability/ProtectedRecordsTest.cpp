// A record file the player cannot write is left as it is by a save, even in
// a folder where a new file could take its place.
#include "AppError.h"
#include "FileAccessOverride.h"
#include "RememberedSongFile.h"
#include "SavedStageFile.h"
#include "FileContents.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

// Runs both record writers over an existing file in three modes: read-only, no permissions at all,
// and owner read-write. Each row seeds the file, sets its mode, saves, then checks the error and
// the contents together. The writable rows are the control: they show that the same call does
// replace the text when the mode allows it.
TEST(ProtectedRecordsTest, SaveLeavesAnUnwritableRecordAsItIs)
{
    const QFileDevice::Permissions readWrite = QFile::ReadOwner | QFile::WriteOwner;
    const struct {
        const char* name;
        const char* file;
        std::function<void(const QString&)> save;
        QFileDevice::Permissions mode;
        bool saved;
    } cases[] = {
        {"stage, read-only", "record.dat", [](const QString& path) { writeSavedStage(path, 7); }, QFile::ReadOwner, false},
        {"stage, no access", "record.dat", [](const QString& path) { writeSavedStage(path, 7); }, {}, false},
        {"stage, writable", "record.dat", [](const QString& path) { writeSavedStage(path, 7); }, readWrite, true},
        {"song, read-only", "record.txt", [](const QString& path) { writeRememberedSong(path, "/b.mid"); }, QFile::ReadOwner, false},
        {"song, no access", "record.txt", [](const QString& path) { writeRememberedSong(path, "/b.mid"); }, {}, false},
        {"song, writable", "record.txt", [](const QString& path) { writeRememberedSong(path, "/b.mid"); }, readWrite, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder per row, since rows share file names and would otherwise inherit the
        // previous mode.
        QTemporaryDir folder;
        const QString path = folder.filePath(c.file);
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old record");
        old.close();
        // Set only after the old text is written and closed, as a read-only file could not be
        // seeded.
        QFile::setPermissions(path, c.mode);
        std::optional<QString> failure;
        {
            // The braces end this object's life before contentOf reads a file that may have no
            // permission bits.
            WithoutFileAccessOverride asAPlayer;
            try {
                c.save(path);
            } catch (const AppError& error) {
                failure = error.message();
            }
        }
        if (c.saved) {
            EXPECT_FALSE(failure);
            EXPECT_NE(contentOf(path), "old record");
        } else {
            // An empty optional never equals a string, so a save that returns without throwing
            // fails here too.
            EXPECT_EQ(failure, QStringLiteral("ファイル %1 を作成できません").arg(path));
            EXPECT_EQ(contentOf(path), "old record");
        }
    }
}
