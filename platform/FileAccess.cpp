#include "FileAccess.h"

#include "PathBytes.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool fileExists(const QString& path)
{
    struct stat status {};
    return stat(bytesOfPath(path).constData(), &status) == 0 && !S_ISDIR(status.st_mode);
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
