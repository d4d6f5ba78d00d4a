#include "RecordFile.h"

#include "AppError.h"
#include "FileAccess.h"
#include "PathBytes.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kNameAttempts = 100;

// What a save finds where the record goes.
struct Existing {
    bool exists = false;
    mode_t mode = 0;  // of the record it replaces, which the new one keeps
};

QByteArray folderOf(const QByteArray& name)
{
    const qsizetype slash = name.lastIndexOf('/');
    if (slash < 0)
        return ".";
    return slash == 0 ? QByteArray("/") : name.left(slash);
}

// Nothing yet, or a regular file this process may write; nothing otherwise.
// The name itself is looked at and opened, never followed: a link stays as
// it is, and so does its target. What counts is the opened file, as the name
// may have changed since the first look.
std::optional<Existing> replaceableRecord(const QByteArray& name)
{
    struct stat status {};
    if (lstat(name.constData(), &status) != 0)
        return errno == ENOENT ? std::optional<Existing>(Existing{}) : std::nullopt;
    if (!S_ISREG(status.st_mode))
        return std::nullopt;
    const int descriptor = open(name.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;
    const bool regular = fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
    close(descriptor);
    if (!regular)
        return std::nullopt;
    return Existing{true, status.st_mode & 07777};
}

// A random name beside the record; whoever creates it makes sure it is new.
QByteArray temporaryNameFor(const QByteArray& name)
{
    return name + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
}

// The new record's file while it is written: unnamed until it is whole where
// the file system allows, so that a save killed meanwhile leaves nothing
// behind; else under a temporary name of its own. Never an existing file,
// never through a link.
struct Draft {
    int descriptor = -1;
    QByteArray name;  // empty while unnamed
};

Draft createDraft(const QByteArray& record, mode_t mode)
{
    const int unnamed = open(folderOf(record).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (unnamed >= 0)
        return {unnamed, {}};
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const QByteArray name = temporaryNameFor(record);
        const int named = open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (named >= 0 || errno != EEXIST)
            return {named, named >= 0 ? name : QByteArray()};
    }
    return {};
}

// Gives a whole unnamed draft a temporary name beside the record.
bool nameDraft(Draft& draft, const QByteArray& record)
{
    if (!draft.name.isEmpty())
        return true;
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(draft.descriptor);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const QByteArray name = temporaryNameFor(record);
        if (linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0) {
            draft.name = name;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

bool writeAll(int descriptor, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = write(descriptor, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

// Every byte is on the disk before the draft is named and renamed: on a full
// disk the write may fail only at the sync, and a short file must never
// replace the record.
bool completeDraft(Draft& draft, const QByteArray& record, const QByteArray& bytes, const Existing& existing)
{
    const bool whole = writeAll(draft.descriptor, bytes) && fsync(draft.descriptor) == 0 &&
                       (!existing.exists || fchmod(draft.descriptor, existing.mode) == 0) &&
                       nameDraft(draft, record);
    return close(draft.descriptor) == 0 && whole;
}

// Makes the rename that replaced a record last through a power cut. The
// record is already replaced, so a folder that cannot be synced is no failure.
void syncFolderOf(const QByteArray& name)
{
    const int folder = open(folderOf(name).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return;
    fsync(folder);
    close(folder);
}

} // namespace

QByteArray readRecordFile(const QString& path, qint64 maxBytes)
{
    QFile file;
    if (!openRegularFile(file, path))
        throw AppError(cannotOpenMessage(path));
    return readAtMost(file, maxBytes);
}

void replaceRecordFile(const QString& path, const QByteArray& bytes)
{
    const QByteArray name = bytesOfPath(path);
    const std::optional<Existing> existing = replaceableRecord(name);
    if (!existing)
        throw AppError(cannotCreateMessage(path));
    // A new record gets the usual mode for new files; one that replaces
    // another is private until it has that one's mode.
    Draft draft = createDraft(name, existing->exists ? 0600 : 0666);
    if (draft.descriptor < 0)
        throw AppError(cannotCreateMessage(path));
    // The rename replaces the name itself, never what a link there points to.
    if (!completeDraft(draft, name, bytes, *existing) || rename(draft.name.constData(), name.constData()) != 0) {
        if (!draft.name.isEmpty())
            unlink(draft.name.constData());
        throw AppError(cannotCreateMessage(path));
    }
    syncFolderOf(name);
}
