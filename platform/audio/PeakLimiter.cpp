#include "audio/PeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace {

std::int16_t toSample(float value, float ceiling)
{
    // The clamp only catches what is left of a peak the glide did not quite
    // cover: a few per cent of its excess at most.
    return static_cast<std::int16_t>(std::lrint(std::clamp(value, -ceiling, ceiling) * 32767.0f));
}

float perFrame(float frames)
{
    return 1.0f - std::exp(-1.0f / frames);
}

}  // namespace

PeakLimiter::PeakLimiter(float ceiling, float releaseSeconds, int sampleRate)
    : ceiling_(ceiling),
      attack_(perFrame(kLookaheadFrames / 4.0f)),
      release_(perFrame(releaseSeconds * static_cast<float>(sampleRate)))
{
}

void PeakLimiter::process(const float* in, std::int16_t* out, int frames)
{
    for (int i = 0; i < 2 * frames; i += 2, ++frame_) {
        const float peak = windowPeak(std::max(std::fabs(in[i]), std::fabs(in[i + 1])));
        const float needed = peak > ceiling_ ? ceiling_ / peak : 1.0f;
        gain_ += (needed < gain_ ? attack_ : release_) * (needed - gain_);

        float* const delayed = &delayed_[2 * delayedAt_];
        out[i] = toSample(delayed[0] * gain_, ceiling_);
        out[i + 1] = toSample(delayed[1] * gain_, ceiling_);
        delayed[0] = in[i];
        delayed[1] = in[i + 1];
        delayedAt_ = (delayedAt_ + 1) % kLookaheadFrames;
    }
}

float PeakLimiter::windowPeak(float peak)
{
    // Drop the candidates that left the window, then those this peak outdoes.
    while (count_ > 0 && candidateFrames_[oldest_] <= frame_ - kWindow) {
        oldest_ = (oldest_ + 1) % kWindow;
        --count_;
    }
    while (count_ > 0 && candidates_[(oldest_ + count_ - 1) % kWindow] <= peak)
        --count_;
    const int newest = (oldest_ + count_) % kWindow;
    candidates_[newest] = peak;
    candidateFrames_[newest] = frame_;
    ++count_;
    return candidates_[oldest_];
}
