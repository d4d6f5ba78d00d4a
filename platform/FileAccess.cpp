#include "FileAccess.h"

#include "PathBytes.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool fileExists(const QString& path)
{
    struct stat status {};
    return stat(bytesOfPath(path).constData(), &status) == 0 && !S_ISDIR(status.st_mode);
}

bool openRegularFile(QFile& file, const QString& path)
{
    const QByteArray name = bytesOfPath(path);
    // Refused before the open when it can be seen already: opening some
    // devices has effects of its own.
    struct stat status {};
    if (stat(name.constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    const int descriptor = open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    // The name may have been replaced since: what counts is what was opened.
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) ||
        !file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        close(descriptor);
        return false;
    }
    return true;
}

QByteArray readAtMost(QFile& file, qint64 limit)
{
    const qint64 left = file.size() - file.pos();
    return file.read(std::clamp<qint64>(left, 0, limit));
}

QString cannotOpenMessage(const QString& path)
{
    return QStringLiteral("ファイル %1 は開けません").arg(path);
}

QString cannotCreateMessage(const QString& path)
{
    return QStringLiteral("ファイル %1 を作成できません").arg(path);
}

QString readErrorMessage()
{
    return QStringLiteral("ストリーム読み込みエラー");
}

bool folderIsWritable(const QString& path)
{
    return faccessat(AT_FDCWD, QFile::encodeName(path).constData(), W_OK | X_OK, AT_EACCESS) == 0;
}

bool isWritableOrAbsent(const QString& path)
{
    return !QFileInfo::exists(path) ||
           faccessat(AT_FDCWD, QFile::encodeName(path).constData(), W_OK, AT_EACCESS) == 0;
}
