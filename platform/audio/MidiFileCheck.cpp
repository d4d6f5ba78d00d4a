#include "audio/MidiFileCheck.h"

#include <QtEndian>

namespace {

constexpr int kHeaderBytes = 14;
constexpr int kChunkHeaderBytes = 8;
const QByteArray kEndOfTrack("\xFF\x2F\x00", 3);

// The header as the player reads it: "MThd", a length of 6, format 0, 1 or 2
// and timing in ticks per beat (the player refuses SMPTE time).
bool isPlayableHeader(const QByteArray& header)
{
    return header.size() == kHeaderBytes && header.startsWith("MThd") && header[7] == 6
        && static_cast<uchar>(header[9]) <= 2 && (static_cast<uchar>(header[12]) & 0x80) == 0;
}

}  // namespace

bool hasPlayableMidiLayout(const QByteArray& song)
{
    const qint64 size = song.size();
    if (size < kHeaderBytes + kChunkHeaderBytes || size > kLargestSongBytes)
        return false;
    const QByteArray header = song.left(kHeaderBytes);
    if (!isPlayableHeader(header))
        return false;
    const int tracks = qFromBigEndian<quint16>(header.constData() + 10);
    if (tracks == 0)
        return false;

    // FluidSynth 2.3 fails on any other chunk where it expects a track.
    qint64 position = kHeaderBytes;
    for (int track = 1; track <= tracks; ++track) {
        const QByteArray chunk = song.mid(position, kChunkHeaderBytes);
        if (chunk.size() < kChunkHeaderBytes || !chunk.startsWith("MTrk"))
            return false;
        const qint64 body = position + kChunkHeaderBytes;
        const qint64 end = body + qFromBigEndian<quint32>(chunk.constData() + 4);
        // The player reads a track until its end-of-track event, so a last
        // track that claims more bytes than the file holds still loads if
        // that event is there.
        if (end > size)
            return track == tracks && song.indexOf(kEndOfTrack, body) >= 0;
        position = end;
    }
    return true;
}
