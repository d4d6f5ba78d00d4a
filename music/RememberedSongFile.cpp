/*
 * Stores one song path as the first line of a record file and reads it back. Reading cuts at the
 * first CR, LF or NUL, so writing refuses a path that holds one of them.
 */
#include "RememberedSongFile.h"

#include "AppError.h"
#include "PathBytes.h"
#include "RecordFile.h"

namespace {

// Far more than the longest path the system opens.
constexpr qint64 kLongestRecord = 64 * 1024;

bool canBeRemembered(const QString& songPath)
{
    return !songPath.contains(u'\r') && !songPath.contains(u'\n') && !songPath.contains(QChar(0));
}

} // namespace

QString firstLineOf(const QByteArray& bytes)
{
    // For "a.mp3\r\n" the scan stops at 5; without a terminator it takes all the bytes.
    qsizetype end = 0;
    while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n' && bytes[end] != '\0')
        ++end;
    return pathFromBytes(bytes.left(end));
}

QString readRememberedSong(const QString& path)
{
    return firstLineOf(readRecordFile(path, kLongestRecord));
}

void writeRememberedSong(const QString& path, const QString& songPath)
{
    if (!canBeRemembered(songPath))
        throw AppError(QStringLiteral("この曲はファイル名に改行を含むため、次回の起動時には再生されません"));
    replaceRecordFile(path, bytesOfPath(songPath) + "\r\n");
}
