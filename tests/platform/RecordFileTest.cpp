// Records are read only from regular files, no further than asked, and a
// replacement that cannot write every byte leaves the old record as it was.
#include "AppError.h"
#include "OddFiles.h"
#include "RecordFile.h"
#include "ScopedTmpfs.h"
#include "TestMedia.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>

namespace {

QString failureOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const AppError& error) {
        return error.message();
    }
    return QStringLiteral("(no error)");
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

// The names in the folder, FIFOs too, one string for readable failures.
std::string entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot | QDir::Hidden)
        .join(", ")
        .toStdString();
}

// While it lives, no file of this process may grow: every write to one fails
// as on a full disk (with EFBIG rather than ENOSPC).
class NoFileMayGrow {
public:
    NoFileMayGrow()
    {
        getrlimit(RLIMIT_FSIZE, &before_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit none{0, before_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~NoFileMayGrow()
    {
        setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit before_{};
    void (*previousHandler_)(int) = nullptr;
};

} // namespace

TEST(RecordFileTest, OnlyARegularFileIsRead)
{
    QTemporaryDir folder;
    const QString fifoPath = folder.filePath("fifo");
    const UnwrittenFifo fifo(fifoPath);
    ASSERT_TRUE(fifo.created());
    ASSERT_TRUE(QFile::link("/dev/zero", folder.filePath("zero")));
    for (const QString& path : {fifoPath, folder.filePath("zero"), folder.path()}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(failureOf([&] { readRecordFile(path, 4); }),
                  QStringLiteral("ファイル %1 は開けません").arg(path));
    }
    EXPECT_FALSE(fifo.releasedAReader()) << "the read waited on the FIFO";
}

// A save would otherwise rename a file over the FIFO, or write through a link
// into whatever it points to, however far from the record's folder.
TEST(RecordFileTest, OnlyARegularFileIsReplaced)
{
    QTemporaryDir folder;
    QTemporaryDir elsewhere;
    const QString fifoPath = folder.filePath("fifo");
    const UnwrittenFifo fifo(fifoPath);
    ASSERT_TRUE(fifo.created());
    ASSERT_TRUE(QFile::link(fifoPath, folder.filePath("link to fifo")));
    const QString playersFile = elsewhere.filePath("important.txt");
    ASSERT_TRUE(writeBytes(playersFile, "the player's own words"));
    ASSERT_TRUE(QFile::link(playersFile, folder.filePath("link to a file")));
    for (const char* name : {"fifo", "link to fifo", "link to a file"}) {
        SCOPED_TRACE(name);
        const QString path = folder.filePath(name);
        EXPECT_EQ(failureOf([&] { replaceRecordFile(path, "new"); }),
                  QStringLiteral("ファイル %1 を作成できません").arg(path));
    }
    EXPECT_TRUE(QFileInfo(folder.filePath("link to a file")).isSymLink());
    EXPECT_EQ(contentOf(playersFile), "the player's own words");
    EXPECT_EQ(entriesOf(folder.path()), "fifo, link to a file, link to fifo") << "no temporary file is left";
    EXPECT_EQ(entriesOf(elsewhere.path()), "important.txt");
}

// The new record is written aside, so it must get the mode the old one had.
TEST(RecordFileTest, AReplacedRecordKeepsItsMode)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("record");
    replaceRecordFile(path, "old record");
    const QFileDevice::Permissions shared = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path, shared));
    replaceRecordFile(path, "new");
    EXPECT_EQ(contentOf(path), "new");
    EXPECT_EQ(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser), shared);
}

TEST(RecordFileTest, ReadsNoFurtherThanAsked)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("record");
    ASSERT_TRUE(writeSparseFile(path, "\x03\0\0\0", 256 * 1024 * 1024));
    const qint64 before = bytesReadSoFar();
    EXPECT_EQ(readRecordFile(path, 4), QByteArray("\x03\0\0\0", 4));
    EXPECT_LT(bytesReadSoFar() - before, 1024 * 1024);
}

TEST(RecordFileTest, AFileThatCannotGrowLeavesTheOldRecord)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("record");
    replaceRecordFile(path, "old record");
    QString failure;
    {
        NoFileMayGrow full;
        failure = failureOf([&] { replaceRecordFile(path, "new"); });
    }
    EXPECT_EQ(failure, QStringLiteral("ファイル %1 を作成できません").arg(path));
    EXPECT_EQ(contentOf(path), "old record");
    EXPECT_EQ(entriesOf(folder.path()), "record") << "no temporary file is left";
}

TEST(RecordFileTest, AFullDiskLeavesTheOldRecord)
{
    QTemporaryDir folder;
    const ScopedTmpfs disk(folder.path(), 256 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << disk.failure().toStdString();
    const QString path = folder.filePath("record");
    replaceRecordFile(path, "old record");
    ASSERT_TRUE(fillFileSystem(folder.path(), "filler"));

    EXPECT_EQ(failureOf([&] { replaceRecordFile(path, "new"); }),
              QStringLiteral("ファイル %1 を作成できません").arg(path));
    EXPECT_EQ(contentOf(path), "old record");
    EXPECT_EQ(entriesOf(folder.path()), "filler, record") << "no temporary file is left";
}
