/*
 * Reads a path into bytes, with marker texts for a folder and an unreadable file.
 */
#include "FileContents.h"

#include <QFile>
#include <QFileInfo>

QByteArray contentOf(const QString& path)
{
    if (QFileInfo(path).isDir())
        return "(directory)";
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}
