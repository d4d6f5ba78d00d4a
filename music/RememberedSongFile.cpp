#include "RememberedSongFile.h"

#include "AppError.h"
#include "FileAccess.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

QString firstLineOf(const QByteArray& bytes)
{
    qsizetype end = 0;
    while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n' && bytes[end] != '\0')
        ++end;
    return QFile::decodeName(bytes.left(end));
}

QString readRememberedSong(const QString& path)
{
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
        throw AppError(cannotOpenMessage(path));
    return firstLineOf(file.readAll());
}

void writeRememberedSong(const QString& path, const QString& songPath)
{
    // A record the player cannot write stays as it is, though its folder
    // would let a new file take its place.
    if (!isWritableOrAbsent(path))
        throw AppError(cannotCreateMessage(path));
    const QByteArray bytes = QFile::encodeName(songPath) + "\r\n";
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw AppError(cannotCreateMessage(path));
}
