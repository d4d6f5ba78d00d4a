/*
 * Finds the format and samples of a RIFF WAVE file by walking its chunks in memory, and rewrites
 * the declared sample size for a decoder. withDataChunkAsHeld relies on the offset readWaveHeader
 * found, so both need the same bytes.
 */
#include "audio/WaveHeader.h"

#include <QtEndian>
#include <algorithm>

namespace {

constexpr qint64 kRiffHeaderSize = 12;
constexpr qint64 kChunkHeaderSize = 8;
constexpr qint64 kFormatFieldsSize = 16;

template <class T>
T readLE(const QByteArray& bytes, qint64 offset)
{
    return qFromLittleEndian<T>(bytes.constData() + offset);
}

} // namespace

qint64 WaveHeader::mostFrames() const
{
    // 1000 bytes of 16-bit stereo give 8000 / 32 = 250 frames. Channels and bits must not be 0;
    // readWaveHeader returns no header where they are.
    return dataBytes * 8 / (qint64(channels) * bitsPerSample);
}

std::optional<WaveHeader> readWaveHeader(const QByteArray& bytes)
{
    if (bytes.size() < kRiffHeaderSize || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return std::nullopt;
    std::optional<WaveHeader> header;
    // Chunks follow each other, each padded to an even size; the samples are
    // in the first data chunk, after the format.
    for (qint64 chunk = kRiffHeaderSize; chunk + kChunkHeaderSize <= bytes.size();) {
        const QByteArray id = bytes.mid(chunk, 4);
        const qint64 size = readLE<quint32>(bytes, chunk + 4);
        const qint64 body = chunk + kChunkHeaderSize;
        if (id == "fmt " && !header) {
            if (size < kFormatFieldsSize || body + kFormatFieldsSize > bytes.size())
                return std::nullopt;
            header = WaveHeader{readLE<quint16>(bytes, body + 2), readLE<quint32>(bytes, body + 4),
                                readLE<quint16>(bytes, body + 14)};
        } else if (id == "data") {
            if (!header || header->channels == 0 || header->sampleRate == 0 || header->bitsPerSample == 0)
                return std::nullopt;
            // With 5000 bytes declared and 3000 left in the file, this is 3000.
            header->dataBytes = std::min(size, bytes.size() - body);
            header->dataOffset = body;
            return header;
        }
        chunk = body + size + (size & 1);
    }
    return std::nullopt;
}

QByteArray withDataChunkAsHeld(QByteArray bytes, const WaveHeader& header)
{
    // The chunk's size field is the four bytes just before its samples. 'bytes' is a copy, so the
    // caller's array keeps the declared size.
    qToLittleEndian<quint32>(quint32(header.dataBytes), bytes.data() + header.dataOffset - 4);
    return bytes;
}
