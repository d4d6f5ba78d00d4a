#pragma once

#include "ScopedEnvironment.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <chrono>
#include <functional>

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
    // Waits until the file holds the given number of frames; false on timeout.
    bool waitForFrames(qint64 frames, std::chrono::milliseconds timeout) const;

private:
    QByteArray samplesSince(qint64 frame) const;

    QTemporaryDir dir_;
    ScopedEnvironment driver_;
    ScopedEnvironment file_;
};

// Polls the condition until it holds or the timeout passes; returns whether
// it held.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout);
