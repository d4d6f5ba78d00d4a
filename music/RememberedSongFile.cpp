#include "RememberedSongFile.h"

#include "RecordFile.h"

#include <QFile>

namespace {

// Far more than the longest path the system opens.
constexpr qint64 kLongestRecord = 64 * 1024;

} // namespace

QString firstLineOf(const QByteArray& bytes)
{
    qsizetype end = 0;
    while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n' && bytes[end] != '\0')
        ++end;
    return QFile::decodeName(bytes.left(end));
}

QString readRememberedSong(const QString& path)
{
    return firstLineOf(readRecordFile(path, kLongestRecord));
}

void writeRememberedSong(const QString& path, const QString& songPath)
{
    replaceRecordFile(path, QFile::encodeName(songPath) + "\r\n");
}
