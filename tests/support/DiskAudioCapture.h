#pragma once

#include "ScopedEnvironment.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <chrono>
#include <functional>

// How loud a stretch of the mix is.
struct MixLevels {
    int peak = 0;           // the largest sample magnitude
    double rmsDbfs = -200;  // relative to full scale; -200 for pure silence
    qint64 clipped = 0;     // samples at full scale
};

// Points SDL's disk audio driver at a file of its own, so the mix (raw S16
// stereo at 44.1 kHz, written at real-time pace) can be listened to. Create
// it before the AudioOutput and destroy it after.
class DiskAudioCapture {
public:
    static constexpr int kBytesPerFrame = 4;

    DiskAudioCapture();
    DiskAudioCapture(const DiskAudioCapture&) = delete;
    DiskAudioCapture& operator=(const DiskAudioCapture&) = delete;

    QString path() const;
    // Frames written so far.
    qint64 frames() const;
    // The largest sample magnitude from the given frame to the end.
    int peakSince(qint64 frame) const;
    // The first frame at or after 'frame' holding a sample louder than
    // 'threshold', or -1.
    qint64 firstLoudFrame(qint64 frame, int threshold) const;
    // The levels of both channels from frame 'first' up to frame 'last'.
    MixLevels levelsBetween(qint64 first, qint64 last) const;
    // Waits until the file holds the given number of frames; false on timeout.
    bool waitForFrames(qint64 frames, std::chrono::milliseconds timeout) const;
    // Waits until nothing has been written for 'still' (a resting output
    // writes nothing); false on timeout.
    bool waitUntilStill(std::chrono::milliseconds still, std::chrono::milliseconds timeout) const;

private:
    QByteArray samplesSince(qint64 frame) const;

    QTemporaryDir dir_;
    ScopedEnvironment driver_;
    ScopedEnvironment file_;
};

// Polls the condition until it holds or the timeout passes; returns whether
// it held.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout);
