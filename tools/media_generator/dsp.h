#pragma once

#include <cmath>
#include <vector>

// The few filters the effect sounds need.

constexpr int kSampleRate = 44100;

inline std::vector<float> silence(double seconds) { return std::vector<float>(std::size_t(seconds * kSampleRate), 0.f); }

inline double timeOf(std::size_t index) { return double(index) / kSampleRate; }

// One-pole low-pass whose cut-off may change every sample.
class LowPass {
public:
    float process(float in, double cutoffHz)
    {
        const double k = 1.0 - std::exp(-2.0 * M_PI * cutoffHz / kSampleRate);
        state_ += k * (in - state_);
        return float(state_);
    }

private:
    double state_ = 0;
};

// Removes DC and the lowest rumble a speaker cannot play anyway.
class HighPass {
public:
    explicit HighPass(double cutoffHz) : k_(std::exp(-2.0 * M_PI * cutoffHz / kSampleRate)) {}
    float process(float in)
    {
        const double out = k_ * (lastOut_ + in - lastIn_);
        lastIn_ = in;
        lastOut_ = out;
        return float(out);
    }

private:
    double k_;
    double lastIn_ = 0, lastOut_ = 0;
};

// Two-pole band-pass (constant peak gain) with a centre that may glide.
class BandPass {
public:
    float process(float in, double centreHz, double q)
    {
        const double w = 2.0 * M_PI * centreHz / kSampleRate;
        const double alpha = std::sin(w) / (2.0 * q);
        const double a0 = 1.0 + alpha;
        const double b0 = alpha / a0, b2 = -alpha / a0;
        const double a1 = -2.0 * std::cos(w) / a0, a2 = (1.0 - alpha) / a0;
        const double out = b0 * in + b2 * x2_ - a1 * y1_ - a2 * y2_;
        x2_ = x1_;
        x1_ = in;
        y2_ = y1_;
        y1_ = out;
        return float(out);
    }

private:
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Fades the last `seconds` to silence so a sound never ends on a click.
inline void fadeOutTail(std::vector<float>& samples, double seconds)
{
    const std::size_t length = std::min(samples.size(), std::size_t(seconds * kSampleRate));
    for (std::size_t i = 0; i < length; ++i) {
        const double t = double(i) / double(length);
        samples[samples.size() - 1 - i] *= float(0.5 - 0.5 * std::cos(M_PI * t));
    }
}
