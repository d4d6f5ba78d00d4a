#pragma once

#include <QByteArray>
#include <QtEndian>

// WAV files of any rate, channel count and sample size, for the tests of what
// an effect sound may be.

// The RIFF, format and data chunk headers of a PCM WAV whose data chunk
// declares 'dataBytes'; the samples follow in the file.
QByteArray waveHeader(int channels, qint64 sampleRate, int bitsPerSample, quint32 dataBytes);

// A whole PCM WAV of an audible square wave, 8- or 16-bit samples.
QByteArray squareWave(int channels, qint64 sampleRate, int bitsPerSample, qint64 frames);

// A number's bytes as a WAV file holds them.
template <class T>
QByteArray littleEndian(T value)
{
    QByteArray bytes(sizeof(T), '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}
