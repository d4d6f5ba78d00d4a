/*
 * Reads a RIFF WAVE from a byte array by offsets, stepping from one chunk header to the next. The
 * format chunk has to come before the data chunk, since the samples are added to the Wave it
 * creates.
 */
#include "wave_reader.h"

#include <QtEndian>

namespace {

template <typename T>
T readLittleEndian(const QByteArray& bytes, qsizetype offset)
{
    return qFromLittleEndian<T>(bytes.constData() + offset);
}

} // namespace

std::optional<Wave> readWave(const QByteArray& bytes)
{
    if (bytes.size() < 12 || bytes.left(4) != "RIFF" || bytes.mid(8, 4) != "WAVE")
        return std::nullopt;
    std::optional<Wave> wave;
    bool haveData = false;
    qsizetype offset = 12;
    // Fewer than 8 bytes left over end the walk without rejecting the file.
    while (offset + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(offset, 4);
        const auto size = readLittleEndian<std::uint32_t>(bytes, offset + 4);
        const qsizetype body = offset + 8;
        if (body + qsizetype(size) > bytes.size())
            return std::nullopt;
        if (id == "fmt " && size >= 16) {
            // The values follow the member order of Wave, not the file's, so bitsPerSample at 14
            // comes before sampleRate at 4.
            wave = Wave{readLittleEndian<std::uint16_t>(bytes, body), readLittleEndian<std::uint16_t>(bytes, body + 2),
                        readLittleEndian<std::uint16_t>(bytes, body + 14),
                        readLittleEndian<std::uint32_t>(bytes, body + 4),
                        {}};
        } else if (id == "data" && wave) {
            // An odd last byte is dropped, as it makes no whole sample.
            for (qsizetype i = 0; i + 1 < qsizetype(size); i += 2)
                wave->samples.push_back(readLittleEndian<std::int16_t>(bytes, body + i));
            haveData = true;
        }
        // An odd size is followed by a pad byte: a body of 5 bytes at offset 20 puts the next
        // header at 26.
        offset = body + qsizetype(size) + (size & 1);
    }
    if (!haveData)
        return std::nullopt;
    return wave;
}
