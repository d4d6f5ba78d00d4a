#pragma once

#include <QByteArray>
#include <optional>

// What a waveform file's header says about its sound, read without decoding
// a sample.
struct WaveHeader {
    int channels = 0;
    qint64 sampleRate = 0;
    int bitsPerSample = 0;
    // Sample bytes the file holds: those its data chunk declares, at most
    // those that follow it.
    qint64 dataBytes = 0;
    qint64 dataOffset = 0;  // where they start

    // No decoder of the format gets more frames out of the data: a frame
    // takes channels x bits, and compressed formats carry at least 4 bits a
    // sample.
    qint64 mostFrames() const;
};

// The first format and data chunks of a RIFF WAVE file; nullopt when the
// bytes hold no such file or its format says nothing playable (no channels,
// rate or sample size).
std::optional<WaveHeader> readWaveHeader(const QByteArray& bytes);

// The bytes with their data chunk declaring only the samples they hold: the
// decoder sets aside room for what the chunk declares before it reads, up to
// 4 GB for a cut-off file.
QByteArray withDataChunkAsHeld(QByteArray bytes, const WaveHeader& header);
