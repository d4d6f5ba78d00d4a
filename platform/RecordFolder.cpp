/*
 * Holds a folder by an O_PATH descriptor and resolves names against it, without following a link
 * in the name itself.
 */
#include "RecordFolder.h"

#include <fcntl.h>
#include <unistd.h>

RecordFolder::RecordFolder(const QByteArray& path)
    : descriptor_(open(path.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC))
{
}

RecordFolder::~RecordFolder()
{
    if (descriptor_ >= 0)
        close(descriptor_);
}

int RecordFolder::openForReading() const
{
    // An O_PATH descriptor cannot be read, so "." is opened anew through it.
    return openat(descriptor_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

bool RecordFolder::look(const QByteArray& name, struct stat& status) const
{
    return fstatat(descriptor_, name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0;
}

bool RecordFolder::names(const QByteArray& name, int descriptor) const
{
    struct stat opened {};
    struct stat named {};
    // Inode numbers are unique only within one device, so both are compared.
    return fstat(descriptor, &opened) == 0 && look(name, named) && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

bool isRegularFile(const struct stat& status)
{
    return S_ISREG(status.st_mode);
}
