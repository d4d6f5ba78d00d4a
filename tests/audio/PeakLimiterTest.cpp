#include "audio/PeakLimiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr float kCeiling = 0.891f;
constexpr float kRelease = 0.25f;

// Interleaved stereo: a 220 Hz sine of the given amplitude for each stretch.
struct Stretch {
    double seconds;
    float amplitude;
};

std::vector<float> sine(std::initializer_list<Stretch> stretches)
{
    std::vector<float> frames;
    for (const Stretch& stretch : stretches) {
        const int count = static_cast<int>(stretch.seconds * kRate);
        for (int i = 0; i < count; ++i) {
            const float value = stretch.amplitude * static_cast<float>(std::sin(2 * M_PI * 220 * i / kRate));
            frames.push_back(value);
            frames.push_back(-value);
        }
    }
    return frames;
}

std::vector<std::int16_t> limited(const std::vector<float>& in)
{
    PeakLimiter limiter(kCeiling, kRelease, kRate);
    std::vector<std::int16_t> out(in.size());
    // In blocks, as the mixer asks for them.
    for (size_t done = 0; done < in.size(); done += 1024) {
        const size_t now = std::min<size_t>(1024, in.size() - done);
        limiter.process(in.data() + done, out.data() + done, static_cast<int>(now / 2));
    }
    return out;
}

int peakOf(const std::vector<std::int16_t>& samples, size_t from = 0)
{
    int peak = 0;
    for (size_t i = from; i < samples.size(); ++i)
        peak = std::max(peak, std::abs(int{samples[i]}));
    return peak;
}

constexpr size_t kDelay = 2 * PeakLimiter::kLookaheadFrames;  // samples

TEST(PeakLimiter, PassesQuietSoundAtUnityGainOnlyDelayed)
{
    const std::vector<float> in = sine({{1.0, 0.5f}});
    const std::vector<std::int16_t> out = limited(in);
    for (size_t i = 0; i < kDelay; ++i)
        ASSERT_EQ(out[i], 0) << "sample " << i;
    for (size_t i = kDelay; i < in.size(); ++i)
        ASSERT_EQ(out[i], std::lrint(in[i - kDelay] * 32767.0f)) << "sample " << i;
}

// Gliding down ahead of the peaks keeps the wave's shape: once settled, the
// output is the input scaled down, its tops not cut flat.
TEST(PeakLimiter, HoldsSoundFourTimesFullScaleUnderTheCeilingWithoutCuttingIt)
{
    const std::vector<float> in = sine({{1.0, 4.0f}});
    const std::vector<std::int16_t> out = limited(in);
    EXPECT_LE(peakOf(out), std::lrint(kCeiling * 32767.0f));
    const double gain = kCeiling / 4.0;
    for (size_t i = static_cast<size_t>(0.1 * 2 * kRate); i < in.size(); ++i) {
        const float input = in[i - kDelay];
        if (std::fabs(input) > 1.0f) {
            ASSERT_NEAR(out[i] / (input * 32767.0), gain, 0.01 * gain) << "sample " << i;
        }
    }
}

TEST(PeakLimiter, ReturnsToUnityGainAfterALoudBurst)
{
    const std::vector<float> in = sine({{0.2, 4.0f}, {2.0, 0.5f}});
    const std::vector<std::int16_t> out = limited(in);
    // Eight release times after the burst the quiet sound is back at its level.
    const size_t settled = static_cast<size_t>(2 * (0.2 + 8 * kRelease) * kRate);
    for (size_t i = settled; i < in.size(); ++i)
        ASSERT_NEAR(out[i], in[i - kDelay] * 32767.0f, 0.01 * 32767.0f) << "sample " << i;
}

}  // namespace
