#include "PathBytes.h"

namespace {

constexpr char16_t kEscapeBase = 0xDC00;
constexpr char16_t kFirstEscape = 0xDC80;
constexpr char16_t kLastEscape = 0xDCFF;

// The length of the UTF-8 sequence a lead byte starts, or 0 for a byte that
// cannot start one.
int sequenceLength(uchar lead)
{
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 0;
}

bool isEscapedByte(const QString& path, qsizetype i)
{
    const char16_t unit = path[i].unicode();
    const bool pairsWithHigh = i > 0 && path[i - 1].isHighSurrogate();
    return unit >= kFirstEscape && unit <= kLastEscape && !pairsWithHigh;
}

} // namespace

QString pathFromBytes(const QByteArray& bytes)
{
    QString path;
    qsizetype i = 0;
    while (i < bytes.size()) {
        const int length = sequenceLength(uchar(bytes[i]));
        const QByteArray sequence = bytes.mid(i, length);
        // Qt's decoder turns anything invalid (overlong, surrogate, cut
        // short) into U+FFFD, which then no longer encodes to the same bytes.
        const QString decoded = length ? QString::fromUtf8(sequence) : QString();
        if (length && sequence.size() == length && decoded.toUtf8() == sequence) {
            path += decoded;
            i += length;
        } else {
            path += QChar(char16_t(kEscapeBase + uchar(bytes[i])));
            ++i;
        }
    }
    return path;
}

QByteArray bytesOfPath(const QString& path)
{
    QByteArray bytes;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= path.size(); ++i) {
        if (i < path.size() && !isEscapedByte(path, i))
            continue;
        bytes += path.mid(start, i - start).toUtf8();
        if (i < path.size())
            bytes += char(path[i].unicode() - kEscapeBase);
        start = i + 1;
    }
    return bytes;
}
