#include "RecordFile.h"

#include "AppError.h"
#include "FileAccess.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

QByteArray readRecordFile(const QString& path, qint64 maxBytes)
{
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
        throw AppError(cannotOpenMessage(path));
    return file.read(maxBytes);
}

void replaceRecordFile(const QString& path, const QByteArray& bytes)
{
    // A record the player cannot write stays as it is, though its folder
    // would let a new file take its place.
    if (!isWritableOrAbsent(path))
        throw AppError(cannotCreateMessage(path));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw AppError(cannotCreateMessage(path));
}
