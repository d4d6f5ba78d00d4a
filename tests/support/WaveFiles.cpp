/*
 * Builds PCM WAV files in memory. squareWave() makes the samples first, since waveHeader() must
 * declare their exact byte count, and then puts the header in front of them.
 */
#include "WaveFiles.h"

#include <QtEndian>
#include <algorithm>

namespace {

constexpr int kPcmFormat = 1;
constexpr int kSquareFrequency = 200;
constexpr int kAmplitude16 = 8000;
constexpr int kAmplitude8 = 32;

} // namespace

QByteArray waveHeader(int channels, qint64 sampleRate, int bitsPerSample, quint32 dataBytes)
{
    const int frameBytes = channels * bitsPerSample / 8;
    const QByteArray format = littleEndian<quint16>(kPcmFormat) + littleEndian<quint16>(channels) +
                              littleEndian<quint32>(sampleRate) + littleEndian<quint32>(sampleRate * frameBytes) +
                              littleEndian<quint16>(frameBytes) + littleEndian<quint16>(bitsPerSample);
    // The RIFF size leaves out the chunk's own first 8 bytes: 4 for WAVE, 8 + 16 for the format
    // chunk and 8 for the data header make 36 + dataBytes.
    return "RIFF" + littleEndian<quint32>(4 + 8 + format.size() + 8 + dataBytes) + "WAVE" + "fmt " +
           littleEndian<quint32>(format.size()) + format + "data" + littleEndian<quint32>(dataBytes);
}

QByteArray squareWave(int channels, qint64 sampleRate, int bitsPerSample, qint64 frames)
{
    // In frames: 44100 Hz gives 44100 / 400 = 110. Below 400 Hz the quotient is 0, and without the
    // minimum of 1 the loop would divide by zero.
    const qint64 halfPeriod = std::max<qint64>(1, sampleRate / (2 * kSquareFrequency));
    const QByteArray high = bitsPerSample == 8 ? QByteArray(1, char(128 + kAmplitude8)) : littleEndian<qint16>(kAmplitude16);
    const QByteArray low = bitsPerSample == 8 ? QByteArray(1, char(128 - kAmplitude8)) : littleEndian<qint16>(-kAmplitude16);
    const QByteArray highFrame = high.repeated(channels);
    const QByteArray lowFrame = low.repeated(channels);
    QByteArray samples;
    samples.reserve(frames * highFrame.size());
    for (qint64 frame = 0; frame < frames; ++frame)
        samples += (frame / halfPeriod) % 2 == 0 ? highFrame : lowFrame;
    return waveHeader(channels, sampleRate, bitsPerSample, quint32(samples.size())) + samples;
}
