#pragma once

#include <QByteArray>
#include <cstdint>
#include <optional>
#include <vector>

// Reads a RIFF WAVE file's format and 16-bit samples, independently of the
// generator's writer.
struct Wave {
    std::uint16_t format, channels, bitsPerSample;
    std::uint32_t sampleRate;
    std::vector<std::int16_t> samples; // interleaved when there are several channels

    double seconds() const { return double(samples.size()) / channels / sampleRate; }
};

// Empty when the file is no RIFF WAVE, or lacks its "fmt " or "data" chunk.
std::optional<Wave> readWave(const QByteArray& bytes);
