#include "RecordFile.h"

#include "AppError.h"
#include "FileAccess.h"
#include "PathBytes.h"
#include "RecordDraft.h"
#include "RecordFolder.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What a save finds where the record goes.
struct Existing {
    bool exists = false;
    mode_t permissions = 0;  // of the record it replaces, which the new one keeps
};

QByteArray folderPathOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return ".";
    return slash == 0 ? QByteArray("/") : path.left(slash);
}

QByteArray fileNameOf(const QByteArray& path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

// Nothing yet, or a regular file this process may write; nothing otherwise.
// The name itself is looked at and opened, never followed: a link stays as
// it is, and so does its target. What counts is the opened file, as the name
// may have changed since the first look.
std::optional<Existing> replaceableRecord(const RecordFolder& folder, const QByteArray& name)
{
    struct stat status {};
    if (!folder.look(name, status))
        return errno == ENOENT ? std::optional<Existing>(Existing{}) : std::nullopt;
    if (!isRegularFile(status))
        return std::nullopt;
    const int descriptor =
        openat(folder.descriptor(), name.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;
    const bool regular = fstat(descriptor, &status) == 0 && isRegularFile(status);
    close(descriptor);
    if (!regular)
        return std::nullopt;
    // The permissions only: a set-user-ID or set-group-ID bit is never
    // handed on to a file the game wrote.
    return Existing{true, status.st_mode & 0777};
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
// replace the record. The old record's permissions are kept where the file
// system keeps them; one that refuses to set them (vfat, some network and
// removable disks) still gets the record, with the mode it gave the draft.
bool completeDraft(RecordDraft& draft, const RecordFolder& folder, const QByteArray& record,
                   const QByteArray& bytes, const Existing& existing)
{
    if (!writeAll(draft.descriptor, bytes) || fsync(draft.descriptor) != 0)
        return false;
    if (existing.exists)
        fchmod(draft.descriptor, existing.permissions);
    return nameDraft(draft, folder, record);
}

// Makes the rename that replaced a record last through a power cut. The
// record is already replaced, so a folder that cannot be synced is no failure.
void syncFolder(const RecordFolder& folder)
{
    const int descriptor = folder.openForReading();
    if (descriptor < 0)
        return;
    fsync(descriptor);
    close(descriptor);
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
    const QByteArray pathBytes = bytesOfPath(path);
    const RecordFolder folder(folderPathOf(pathBytes));
    const QByteArray record = fileNameOf(pathBytes);
    const std::optional<Existing> existing = folder.isOpen() ? replaceableRecord(folder, record) : std::nullopt;
    if (!existing)
        throw AppError(cannotCreateMessage(path));
    removeDraftsLeftBehind(folder, record);
    // The draft is never more open than the record it replaces, nor than a
    // new file of the player's.
    std::optional<RecordDraft> draft = createDraft(folder, record, existing->exists ? existing->permissions : 0666);
    if (!draft)
        throw AppError(cannotCreateMessage(path));
    // The rename replaces the name itself, never what a link there points to.
    const bool replaced = completeDraft(*draft, folder, record, bytes, *existing) &&
                          renameat(folder.descriptor(), draft->name.constData(), folder.descriptor(),
                                   record.constData()) == 0;
    if (!replaced && !draft->name.isEmpty())
        unlinkat(folder.descriptor(), draft->name.constData(), 0);
    // Closed only now: its lock keeps other saves off the draft until it is
    // the record. Its bytes are on the disk already.
    close(draft->descriptor);
    if (!replaced)
        throw AppError(cannotCreateMessage(path));
    syncFolder(folder);
}
