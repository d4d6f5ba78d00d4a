/*
 * Turns the bytes of a waveform file into stereo 16-bit samples in two steps. readWaveHeader walks
 * the chunks and returns the format with the place and size of the samples; decodeWave then reads
 * the samples through that header. The header holds an offset rather than data, so both calls must
 * be given the same bytes. A caller can judge the sound's length between the two, before any
 * output is allocated.
 */
#include "audio/WaveHeader.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>

namespace {

constexpr qint64 kRiffHeaderSize = 12;
constexpr qint64 kChunkHeaderSize = 8;
constexpr qint64 kFormatFieldsSize = 16;
constexpr int kExtensibleFormat = 0xFFFE;
constexpr qint64 kExtensibleFieldsSize = 40;
constexpr qint64 kSubFormatOffset = 24;

template <class T>
T readLE(const QByteArray& bytes, qint64 offset)
{
    return qFromLittleEndian<T>(bytes.constData() + offset);
}

} // namespace

// Divides by channels x bits, so neither may be zero; readWaveHeader returns no header where one
// is. Rounds down: 10 bytes of 16-bit stereo are 80 / 32, so 2 frames.
qint64 WaveHeader::mostFrames() const
{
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
        // Held in 64 bits, so a declared size near 4 GiB cannot overflow the sums made with it.
        const qint64 size = readLE<quint32>(bytes, chunk + 4);
        const qint64 body = chunk + kChunkHeaderSize;
        if (id == "fmt " && !header) {
            if (size < kFormatFieldsSize || body + kFormatFieldsSize > bytes.size())
                return std::nullopt;
            int format = readLE<quint16>(bytes, body);
            // An extensible format names its own in the first bytes of its sub-format.
            if (format == kExtensibleFormat && size >= kExtensibleFieldsSize && body + kExtensibleFieldsSize <= bytes.size())
                format = readLE<quint16>(bytes, body + kSubFormatOffset);
            header = WaveHeader{format, readLE<quint16>(bytes, body + 2), readLE<quint32>(bytes, body + 4),
                                readLE<quint16>(bytes, body + 14)};
        } else if (id == "data") {
            if (!header || header->channels == 0 || header->sampleRate == 0 || header->bitsPerSample == 0)
                return std::nullopt;
            // Never negative, as the loop's condition keeps body within the bytes. A file cut
            // short yields the samples it still has.
            header->dataBytes = std::min(size, bytes.size() - body);
            header->dataOffset = body;
            return header;
        }
        // Moves on by at least the 8 header bytes, so chunks of size 0 cannot stall the walk; size
        // 5 moves on by 8 + 5 + 1 = 14.
        chunk = body + size + (size & 1);
    }
    return std::nullopt;
}

namespace {

// One sample as a value from -1 to 1.
float sampleAt(const char* at, int format, int bits)
{
    if (format == kFloatFormat) {
        const float value = qFromLittleEndian<float>(at);
        return std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
    }
    switch (bits) {
    case 8:
        return (static_cast<uchar>(*at) - 128) / 128.0f;
    case 16:
        return qFromLittleEndian<qint16>(at) / 32768.0f;
    case 24:
        // The three bytes fill the top of a 32-bit word and the signed shift back extends the
        // sign: 00 00 80 gives 0x80000000, then -8388608, so -1.
        return (qint32(quint32(qFromLittleEndian<quint16>(at)) << 8 | quint32(uchar(at[2])) << 24) >> 8) / 8388608.0f;
    default:
        return float(qFromLittleEndian<qint32>(at) / 2147483648.0);
    }
}

bool isDecodable(const WaveHeader& header)
{
    const int bits = header.bitsPerSample;
    if (header.channels < 1 || header.channels > 2 || header.sampleRate <= 0)
        return false;
    if (header.format == kFloatFormat)
        return bits == 32;
    return header.format == kPcmFormat && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
}

} // namespace

std::vector<qint16> decodeWave(const QByteArray& bytes, const WaveHeader& header, int rate)
{
    if (!isDecodable(header))
        return {};
    const int sampleBytes = header.bitsPerSample / 8;
    const int frameBytes = sampleBytes * header.channels;
    const qint64 frames = header.dataBytes / frameBytes;
    // 100 frames at 22050 Hz become 200 at 44100. No frames give no output, so the loop's frames -
    // 1 is never used as -1.
    const qint64 outFrames = frames * rate / header.sampleRate;
    const char* const data = bytes.constData() + header.dataOffset;
    const auto valueAt = [&](qint64 frame, int channel) {
        // For mono, 1 % 1 is 0, so both output channels read the one there is.
        return sampleAt(data + frame * frameBytes + (channel % header.channels) * sampleBytes, header.format,
                        header.bitsPerSample);
    };
    std::vector<qint16> samples(std::size_t(2 * outFrames));
    // Linear interpolation between the file's frames: plenty for short effects.
    for (qint64 out = 0; out < outFrames; ++out) {
        const double position = double(out) * header.sampleRate / rate;
        const qint64 frame = qint64(position);
        // The last frame has no successor and is blended with itself.
        const qint64 next = std::min(frame + 1, frames - 1);
        const float weight = float(position - double(frame));
        for (int channel = 0; channel < 2; ++channel) {
            const float value = valueAt(frame, channel) * (1 - weight) + valueAt(next, channel) * weight;
            samples[std::size_t(2 * out + channel)] = qint16(std::lrint(std::clamp(value * 32767.0f, -32768.0f, 32767.0f)));
        }
    }
    return samples;
}
