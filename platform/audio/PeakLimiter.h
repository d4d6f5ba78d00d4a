#pragma once

#include <array>
#include <cstdint>

// Turns the synthesiser's float output into 16-bit samples that never clip.
// It looks a little ahead: the output comes kLookaheadFrames late, and when a
// peak above the ceiling is on its way the gain glides down before it
// arrives, instead of jumping at the peak; afterwards it drifts back to unity
// over the release time. Sound that stays under the ceiling passes at unity
// gain, only delayed.
class PeakLimiter {
public:
    static constexpr int kLookaheadFrames = 64;  // 1.5 ms at 44.1 kHz

    PeakLimiter(float ceiling, float releaseSeconds, int sampleRate);

    // Limits and converts 'frames' interleaved stereo frames.
    void process(const float* in, std::int16_t* out, int frames);

private:
    // The loudest frame among the last kLookaheadFrames + 1 taken in.
    float windowPeak(float peak);

    float ceiling_;
    float attack_;   // the share of the way down to the needed gain per frame
    float release_;  // the share of the way back up per frame
    float gain_ = 1.0f;
    long frame_ = 0;  // frames taken in

    std::array<float, 2 * kLookaheadFrames> delayed_{};  // stereo frames on their way out
    int delayedAt_ = 0;

    // The window's peaks that may still become its loudest: falling from
    // the oldest, each with the frame it came in at.
    static constexpr int kWindow = kLookaheadFrames + 1;
    std::array<float, kWindow> candidates_{};
    std::array<long, kWindow> candidateFrames_{};
    int oldest_ = 0;
    int count_ = 0;
};
