#include "RecordFile.h"

#include "AppError.h"
#include "FileAccess.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Makes the rename that replaced a record last through a power cut. The
// record is already replaced, so a folder that cannot be synced is no failure.
void syncFolderOf(const QString& path)
{
    const int folder = open(QFile::encodeName(QFileInfo(path).canonicalPath()).constData(),
                            O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
    // A record the player cannot write stays as it is, though its folder
    // would let a new file take its place; so does anything but a regular
    // file (the save would put a file in place of a FIFO, or of the device
    // a link points to).
    const QFileInfo existing(path);
    if (!isWritableOrAbsent(path) || (existing.exists() && !existing.isFile()))
        throw AppError(cannotCreateMessage(path));
    // Every byte must be on the disk before the rename: on a full disk the
    // buffered write fails only at the flush (or the sync), and the commit
    // alone would still rename a short file over the record. A file never
    // committed is removed with the QSaveFile.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush() ||
        fsync(file.handle()) != 0 || !file.commit())
        throw AppError(cannotCreateMessage(path));
    syncFolderOf(path);
}
