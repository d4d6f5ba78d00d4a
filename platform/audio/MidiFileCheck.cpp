#include "audio/MidiFileCheck.h"

#include "FileAccess.h"

#include <QByteArray>
#include <QFile>
#include <QtEndian>

#include <algorithm>

namespace {

constexpr int kHeaderBytes = 14;
constexpr int kChunkHeaderBytes = 8;
constexpr int kBlockBytes = 64 * 1024;
const QByteArray kEndOfTrack("\xFF\x2F\x00", 3);

// Reads a file front to back in blocks, so that walking many small chunks
// costs few reads.
class BlockReader {
public:
    explicit BlockReader(QFile& file) : file_(file) {}

    // The 'count' bytes at 'position', fewer at the end of the file.
    QByteArray at(qint64 position, int count)
    {
        if (position < start_ || position + count > start_ + block_.size()) {
            block_ = file_.seek(position) ? file_.read(std::max(count, kBlockBytes)) : QByteArray();
            start_ = position;
        }
        return block_.mid(position - start_, count);
    }

private:
    QFile& file_;
    QByteArray block_;
    qint64 start_ = 0;
};

// The header as the player reads it: "MThd", a length of 6, format 0, 1 or 2
// and timing in ticks per beat (the player refuses SMPTE time).
bool isPlayableHeader(const QByteArray& header)
{
    return header.size() == kHeaderBytes && header.startsWith("MThd") && header[7] == 6
        && static_cast<uchar>(header[9]) <= 2 && (static_cast<uchar>(header[12]) & 0x80) == 0;
}

// The player reads a track until its end-of-track event, so a last track
// that claims more bytes than the file holds still loads if that event is
// there.
bool holdsEndOfTrack(BlockReader& reader, qint64 from, qint64 fileSize)
{
    for (qint64 position = from; position < fileSize; position += kBlockBytes) {
        if (reader.at(position, kBlockBytes + kEndOfTrack.size() - 1).contains(kEndOfTrack))
            return true;
    }
    return false;
}

}  // namespace

bool hasPlayableMidiLayout(const QString& path)
{
    QFile file;
    if (!openRegularFile(file, path))
        return false;
    const qint64 size = file.size();
    if (size < kHeaderBytes + kChunkHeaderBytes || size > kLargestSongBytes)
        return false;
    BlockReader reader(file);
    const QByteArray header = reader.at(0, kHeaderBytes);
    if (!isPlayableHeader(header))
        return false;
    const int tracks = qFromBigEndian<quint16>(header.constData() + 10);
    if (tracks == 0)
        return false;

    // FluidSynth 2.3 fails on any other chunk where it expects a track.
    qint64 position = kHeaderBytes;
    for (int track = 1; track <= tracks; ++track) {
        const QByteArray chunk = reader.at(position, kChunkHeaderBytes);
        if (chunk.size() < kChunkHeaderBytes || !chunk.startsWith("MTrk"))
            return false;
        const qint64 body = position + kChunkHeaderBytes;
        const qint64 end = body + qFromBigEndian<quint32>(chunk.constData() + 4);
        if (end > size)
            return track == tracks && holdsEndOfTrack(reader, body, size);
        position = end;
    }
    return true;
}
