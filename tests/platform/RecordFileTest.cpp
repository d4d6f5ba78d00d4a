// Records are read only from regular files, no further than asked, and a
// replacement that cannot write every byte leaves the old record as it was.
#include "AppError.h"
#include "OddFiles.h"
#include "RecordFile.h"
#include "ScopedEnvironment.h"
#include "ScopedTmpfs.h"
#include "TestMedia.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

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

QStringList sortedEntriesOf(const QString& folder)
{
    QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot | QDir::Hidden);
    entries.sort();
    return entries;
}

mode_t modeOf(const QString& path)
{
    struct stat status {};
    return lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// Whether fchmod fails with 'error' here, as tests/support/limited_file_system.c
// (preloaded by ctest) makes it while ZUMONAPPA_MODE_REFUSAL says so.
bool modesAreRefusedWith(int error, const QString& folder)
{
    QFile probe(folder + QStringLiteral("/probe"));
    if (!probe.open(QIODevice::WriteOnly))
        return false;
    const bool refused = fchmod(probe.handle(), 0600) != 0 && errno == error;
    probe.remove();
    return refused;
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

// A set-user-ID or set-group-ID bit, or the sticky bit, someone put on a
// record is never handed on to the file the game writes.
TEST(RecordFileTest, AReplacedRecordKeepsOnlyThePermissionBits)
{
    for (const mode_t mode : {04777, 02750, 06755, 01644}) {
        SCOPED_TRACE(QString::number(mode, 8).toStdString());
        QTemporaryDir folder;
        const QString path = folder.filePath("record");
        replaceRecordFile(path, "old record");
        ASSERT_EQ(chmod(QFile::encodeName(path).constData(), mode), 0);
        ASSERT_EQ(modeOf(path), mode);
        replaceRecordFile(path, "new");
        EXPECT_EQ(contentOf(path), "new");
        EXPECT_EQ(modeOf(path), mode & 0777);
    }
}

// As on vfat through FUSE and some network and removable disks: the mode
// cannot be set, and every save still lands.
TEST(RecordFileTest, AModeThatCannotBeSetNeverStopsASave)
{
    for (const int refusal : {ENOSYS, EPERM, EOPNOTSUPP}) {
        SCOPED_TRACE(std::strerror(refusal));
        QTemporaryDir folder;
        const QString path = folder.filePath("record.dat");
        const ScopedEnvironment refused("ZUMONAPPA_MODE_REFUSAL", QByteArray::number(refusal));
        ASSERT_TRUE(modesAreRefusedWith(refusal, folder.path()))
            << "needs tests/support/limited_file_system.c preloaded, as ctest runs the test";

        for (const QByteArray bytes : {"first", "second", "third"}) {
            SCOPED_TRACE(bytes.toStdString());
            EXPECT_EQ(failureOf([&] { replaceRecordFile(path, bytes); }), QStringLiteral("(no error)"));
            EXPECT_EQ(contentOf(path), bytes);
            // Never more open than the record it replaced.
            ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0640), 0);
        }
        EXPECT_EQ(modeOf(path) & ~mode_t(0640), 0u);
        EXPECT_EQ(entriesOf(folder.path()), "record.dat") << "no draft is left";
    }
}

// A save killed between naming its draft and the rename leaves the draft;
// the next save of that record removes it, and nothing else: not another
// record's draft, not a draft a save is still writing (it holds a lock on it),
// not a link, FIFO or folder of that name, not a file of the player's.
TEST(RecordFileTest, ASaveRemovesOnlyTheDraftsKilledSavesLeft)
{
    QTemporaryDir folder;
    QTemporaryDir elsewhere;
    const QString playersFile = elsewhere.filePath("important.txt");
    ASSERT_TRUE(writeBytes(playersFile, "the player's own words"));
    const QString leftBehind = QStringLiteral(".record.dat.draft-Ab3dE9");
    const QStringList kept = {
        QStringLiteral(".record.dat.draft-Ab3dE"),    // too short
        QStringLiteral(".record.dat.draft-Ab3dE9x"),  // too long
        QStringLiteral(".record.dat.draft-Ab-dE9"),   // not a letter or digit
        QStringLiteral(".record.dat.draft-Ab3dE9.bak"),
        QStringLiteral(".record.txt.draft-Ab3dE9"),   // another record's
        QStringLiteral("record.dat.draft-Ab3dE9"),    // not hidden
        QStringLiteral("record.dat.1a2b3c"),
        QStringLiteral("record.dat"),
    };
    for (const QString& name : kept + QStringList{leftBehind})
        ASSERT_TRUE(writeBytes(folder.filePath(name), "draft"));
    QFile beingWritten(folder.filePath(".record.dat.draft-Wr1t3s"));
    ASSERT_TRUE(beingWritten.open(QIODevice::WriteOnly));
    ASSERT_EQ(flock(beingWritten.handle(), LOCK_EX), 0);
    ASSERT_TRUE(QFile::link(playersFile, folder.filePath(".record.dat.draft-L1nk00")));
    const UnwrittenFifo fifo(folder.filePath(".record.dat.draft-F1fo00"));
    ASSERT_TRUE(fifo.created());
    ASSERT_TRUE(QDir(folder.path()).mkdir(".record.dat.draft-D1r000"));
    QStringList expected = kept;
    expected << ".record.dat.draft-Wr1t3s" << ".record.dat.draft-L1nk00" << ".record.dat.draft-F1fo00"
             << ".record.dat.draft-D1r000";
    expected.sort();

    replaceRecordFile(folder.filePath("record.dat"), "new");

    EXPECT_EQ(sortedEntriesOf(folder.path()), expected);
    EXPECT_EQ(contentOf(folder.filePath("record.dat")), "new");
    EXPECT_EQ(contentOf(playersFile), "the player's own words");
    EXPECT_TRUE(QFileInfo(folder.filePath(".record.dat.draft-L1nk00")).isSymLink());
    EXPECT_FALSE(fifo.releasedAReader()) << "the save waited on the FIFO";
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
