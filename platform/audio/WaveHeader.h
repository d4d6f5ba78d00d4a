#pragma once

#include <QByteArray>
#include <optional>
#include <vector>

// What a waveform file's header says about its sound, read without decoding
// a sample.
struct WaveHeader {
    int format = 0;  // kPcmFormat or kFloatFormat (an extensible format's own)
    int channels = 0;
    qint64 sampleRate = 0;
    int bitsPerSample = 0;
    // Sample bytes the file holds: those its data chunk declares, at most
    // those that follow it.
    qint64 dataBytes = 0;
    qint64 dataOffset = 0;  // where they start

    // The frames the data holds, a frame taking channels x bits.
    qint64 mostFrames() const;
};

// The first format and data chunks of a RIFF WAVE file; nullopt when the
// bytes hold no such file or its format says nothing playable (no channels,
// rate or sample size).
std::optional<WaveHeader> readWaveHeader(const QByteArray& bytes);

inline constexpr int kPcmFormat = 1;
inline constexpr int kFloatFormat = 3;

// The samples the file holds as interleaved stereo 16-bit at 'rate': mono
// doubled, the rate converted. Only what the data chunk holds is read, and
// the output is sized from that, never from what the chunk declares. Empty
// for a format other than integer PCM of 8, 16, 24 or 32 bits or 32-bit
// float, or more than two channels.
std::vector<qint16> decodeWave(const QByteArray& bytes, const WaveHeader& header, int rate);
