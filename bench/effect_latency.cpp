// From an effect sound's play() to its first sample in the mix, through SDL's
// disk driver. Prints the mixer buffer and the latency of a series of presses.
#include "audio/AudioOutput.h"
#include "audio/SdlEffectSounds.h"
#include "DiskAudioCapture.h"
#include "TestMedia.h"

#include <SDL_mixer.h>

#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kPresses = 60;

long long nowNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// Watches every buffer the mixer hands to the device.
struct MixWatch {
    std::atomic<int> bufferFrames{0};
    std::atomic<long long> framesMixed{0};
    std::atomic<bool> armed{false};
    std::atomic<long long> firstSoundNs{0};  // when the first loud sample is due
};

void watchMix(void* data, Uint8* stream, int bytes)
{
    auto& watch = *static_cast<MixWatch*>(data);
    const auto* samples = reinterpret_cast<const Sint16*>(stream);
    const int frames = bytes / 4;
    watch.bufferFrames = frames;
    if (watch.armed) {
        const auto loud = std::find_if(samples, samples + 2 * frames, [](Sint16 s) { return s != 0; });
        if (loud != samples + 2 * frames) {
            const long long offset = (loud - samples) / 2 * 1000000000LL / AudioOutput::kSampleRate;
            watch.firstSoundNs = nowNanoseconds() + offset;
            watch.armed = false;
        }
    }
    watch.framesMixed += frames;
}

struct Press {
    long long mixedFrames;
    double milliseconds;
};

double percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(fraction * (values.size() - 1))];
}

}  // namespace

int main()
{
    QTemporaryDir media;
    const QString click = media.filePath("click.wav");
    if (!writeBytes(click, wavTone(0.03, 1000, 8000)))
        return 1;

    DiskAudioCapture capture;
    AudioOutput output;
    SdlEffectSounds sounds(output);
    if (!output.hasDevice()) {
        std::fprintf(stderr, "no audio output\n");
        return 1;
    }
    MixWatch watch;
    Mix_SetPostMix(watchMix, &watch);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);

    std::mt19937 random(7);
    std::uniform_int_distribution<int> jitter(0, 12000);  // microseconds: presses fall anywhere in a buffer
    std::vector<Press> presses;
    for (int i = 0; i < kPresses; ++i) {
        std::this_thread::sleep_for(80ms + std::chrono::microseconds(jitter(random)));
        const long long mixedFrames = watch.framesMixed;
        const long long pressed = nowNanoseconds();
        watch.armed = true;
        sounds.play(click);
        const auto deadline = Clock::now() + 1s;
        while (watch.armed && Clock::now() < deadline)
            std::this_thread::sleep_for(100us);
        if (watch.armed) {
            std::fprintf(stderr, "press %d was never heard\n", i);
            return 1;
        }
        presses.push_back({mixedFrames, (watch.firstSoundNs - pressed) / 1e6});
    }
    Mix_SetPostMix(nullptr, nullptr);

    // The disk output holds each sound at most one buffer after the frames
    // mixed when it was pressed.
    std::this_thread::sleep_for(100ms);
    long long latestFrames = 0;
    for (const Press& press : presses) {
        const long long first = capture.firstLoudFrame(press.mixedFrames, 0);
        if (first < 0) {
            std::fprintf(stderr, "a press is missing from the disk output\n");
            return 1;
        }
        latestFrames = std::max(latestFrames, first - press.mixedFrames);
    }

    std::vector<double> milliseconds;
    for (const Press& press : presses)
        milliseconds.push_back(press.milliseconds);
    const int buffer = watch.bufferFrames;
    std::printf("mixer: %d Hz, %d channels, format 0x%x, buffer %d frames (%.1f ms)\n", rate, channels, format,
                buffer, buffer * 1000.0 / rate);
    std::printf("press to first sample in the mix, %d presses: median %.1f ms, 95th %.1f ms, max %.1f ms\n", kPresses,
                percentile(milliseconds, 0.5), percentile(milliseconds, 0.95), percentile(milliseconds, 1.0));
    std::printf("disk output: each first non-silent sample lies within %lld frames of the frames mixed at its press (the click starts on a zero sample)\n", latestFrames);
    std::printf("%s: buffer %d <= 1024 frames\n", buffer <= 1024 ? "PASS" : "FAIL", buffer);
    return buffer <= 1024 ? 0 : 1;
}
