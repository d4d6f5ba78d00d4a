#include "ScopedTmpfs.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

constexpr int kFillChunk = 64 * 1024;

// Writes the chunk until the disk refuses it (a short write is followed by a
// refused one); true when it ran out of space.
bool writeUntilFull(int file, const QByteArray& chunk)
{
    ssize_t written = 0;
    do
        written = write(file, chunk.constData(), size_t(chunk.size()));
    while (written > 0);
    return written < 0 && errno == ENOSPC;
}

} // namespace

ScopedTmpfs::ScopedTmpfs(const QString& folder, qint64 bytes) : folder_(QFile::encodeName(folder))
{
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0755";
    if (mount("tmpfs", folder_.constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) != 0)
        failure_ = QStringLiteral("cannot mount a tmpfs on %1 (needs root): %2").arg(folder, QString::fromLocal8Bit(strerror(errno)));
}

ScopedTmpfs::~ScopedTmpfs()
{
    if (mounted())
        umount2(folder_.constData(), MNT_DETACH);
}

bool fillFileSystem(const QString& folder, const QString& fillerName)
{
    const QByteArray path = QFile::encodeName(QDir(folder).filePath(fillerName));
    const int file = open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0)
        return false;
    // Big chunks first, then single bytes for what is left of the last page.
    const bool full = writeUntilFull(file, QByteArray(kFillChunk, 'f')) && writeUntilFull(file, "f");
    close(file);
    return full;
}
