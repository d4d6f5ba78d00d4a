#pragma once

#include <QtGlobal>
#include <atomic>
#include <chrono>

class AudioOutput;

// Watches every buffer the mixer mixes, through its post-mix hook: how many
// frames it has mixed, and where the first sound after a given moment lies.
// The disk driver's file is no exact clock for this: SDL writes silence to it
// before the mixer starts, and writes through a stdio buffer. One at a time.
class MixWatch {
public:
    using Clock = std::chrono::steady_clock;

    explicit MixWatch(AudioOutput& output);
    ~MixWatch();
    MixWatch(const MixWatch&) = delete;
    MixWatch& operator=(const MixWatch&) = delete;

    qint64 framesMixed() const { return framesMixed_; }
    // The frames of the last buffer mixed.
    int bufferFrames() const { return bufferFrames_; }
    // Looks for the first sample that is not silent in the buffers mixed
    // from now on, forgetting the one found before.
    void arm();
    bool heard() const { return heard_; }
    // Once heard: the mixed frame it is in, and when it is due, taking its
    // place in its buffer from the time the buffer was mixed.
    qint64 soundFrame() const { return soundFrame_; }
    Clock::time_point soundDue() const { return Clock::time_point(Clock::duration(soundDue_)); }

private:
    static void watch(void* self, unsigned char* stream, int bytes);

    AudioOutput& output_;
    std::atomic<qint64> framesMixed_{0};
    std::atomic<int> bufferFrames_{0};
    std::atomic<bool> armed_{false};
    std::atomic<bool> heard_{false};
    std::atomic<qint64> soundFrame_{0};
    std::atomic<Clock::rep> soundDue_{0};
};
