#pragma once

#include "audio/SoundOutput.h"

#include <QByteArray>
#include <QtGlobal>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// How loud a stretch of the mix is.
struct MixLevels {
    int peak = 0;           // the largest sample magnitude
    double rmsDbfs = -200;  // relative to full scale; -200 for pure silence
    qint64 clipped = 0;     // samples at full scale
};

// Listens to an output rendered directly, as a sound server would: one
// buffer of kBufferFrames every buffer's time while the output is not
// resting (a resting output is not played, so its song's time stands still
// too). The mix is kept as interleaved stereo 16-bit frames.
class MixCapture {
public:
    explicit MixCapture(SoundOutput& output);
    ~MixCapture();
    MixCapture(const MixCapture&) = delete;
    MixCapture& operator=(const MixCapture&) = delete;

    // Frames rendered so far.
    qint64 frames() const;
    // The largest sample magnitude from the given frame to the end.
    int peakSince(qint64 frame) const;
    // The first frame at or after 'frame' holding a sample louder than
    // 'threshold', or -1.
    qint64 firstLoudFrame(qint64 frame, int threshold) const;
    // The levels of both channels from frame 'first' up to frame 'last'.
    MixLevels levelsBetween(qint64 first, qint64 last) const;
    // Waits until the given number of frames are in; false on timeout.
    bool waitForFrames(qint64 frames, std::chrono::milliseconds timeout) const;
    // Waits until nothing has been rendered for 'still' (the output rests);
    // false on timeout.
    bool waitUntilStill(std::chrono::milliseconds still, std::chrono::milliseconds timeout) const;

    // Renders while it lives, the output resting or not: for listening to
    // silence.
    class Listening {
    public:
        explicit Listening(MixCapture& capture) : capture_(capture) { ++capture_.listening_; }
        ~Listening() { --capture_.listening_; }
        Listening(const Listening&) = delete;
        Listening& operator=(const Listening&) = delete;

    private:
        MixCapture& capture_;
    };

private:
    void run();
    std::vector<qint16> samplesBetween(qint64 first, qint64 last) const;

    SoundOutput& output_;
    mutable std::mutex mutex_;
    std::vector<qint16> samples_;
    std::atomic<int> listening_{0};
    std::atomic<bool> stopping_{false};
    std::thread thread_;  // last, so it starts with everything above ready
};

// Polls the condition until it holds or the timeout passes; returns whether
// it held.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout);
