// From an effect sound's play() to its first sample in the mix, through SDL's
// disk driver: a series of presses while the output is awake, then presses
// after long silences, which the output spends at rest.
//   effect_latency [PRESSES_AFTER_SILENCE [SILENT_SECONDS]]   (3 and 10 by default)
#include "audio/AudioOutput.h"
#include "audio/SdlEffectSounds.h"
#include "DiskAudioCapture.h"
#include "MixWatch.h"
#include "TestMedia.h"

#include <SDL_mixer.h>

#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

constexpr int kPresses = 60;
// The limit for presses after silence alone; the awake series is printed without a verdict.
constexpr double kTargetFrames = 512;

struct Press {
    double milliseconds;  // from play() to its first sample being due
    // Converted at the nominal rate of AudioOutput: at 48000 Hz, 10 ms would be 480 frames.
    double frames() const { return milliseconds * AudioOutput::kSampleRate / 1000; }
};

// Presses the click and waits until the mix has it.
bool press(SdlEffectSounds& sounds, const QString& click, MixWatch& mix, Press& measured)
{
    // The clock is read first, so the time spent in play() counts too, and the watch is armed
    // before play() so that it cannot miss the sound.
    const auto pressed = MixWatch::Clock::now();
    mix.arm();
    sounds.play(click);
    const auto deadline = pressed + 1s;
    // The polling step does not blur the result, which comes from soundDue() and not from the
    // moment this loop notices the sound.
    while (!mix.heard() && MixWatch::Clock::now() < deadline)
        std::this_thread::sleep_for(100us);
    if (!mix.heard())
        return false;
    measured = {std::chrono::duration<double, std::milli>(mix.soundDue() - pressed).count()};
    return true;
}

// Sorts its own copy and rounds the position down: of 60 values, 0.95 gives 0.95 * 59 = 56.05, so
// index 56, and 1.0 gives the largest. The list must not be empty, as size() - 1 would wrap round.
double percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(fraction * (values.size() - 1))];
}

double mostFrames(const std::vector<Press>& presses)
{
    // Stays 0 for an empty list, so a run without presses after silence passes that check.
    double most = 0;
    for (const Press& press : presses)
        most = std::max(most, press.frames());
    return most;
}

}  // namespace

int main(int argc, char** argv)
{
    // An argument that is not a number reads as 0, which here skips the silence series.
    const int quietPresses = argc > 1 ? std::atoi(argv[1]) : 3;
    const int silentSeconds = argc > 2 ? std::atoi(argv[2]) : 10;
    QTemporaryDir media;
    const QString click = media.filePath("click.wav");
    if (!writeBytes(click, wavTone(0.03, 1000, 8000)))
        return 1;

    // Locals are destroyed in reverse order, so the sounds go before the output they were built
    // on, and the capture goes last.
    DiskAudioCapture capture;
    AudioOutput output;
    SdlEffectSounds sounds(output);
    if (!output.hasDevice()) {
        std::fprintf(stderr, "no audio output\n");
        return 1;
    }
    MixWatch mix(output);

    // The fixed seed gives the same run of delays each time, which keeps runs comparable.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> jitter(0, 12000);  // microseconds: presses fall anywhere in a buffer
    std::vector<Press> awake(kPresses);
    for (Press& measured : awake) {
        // Leaves 80 to 92 ms between one press and the next.
        std::this_thread::sleep_for(80ms + std::chrono::microseconds(jitter(random)));
        if (!press(sounds, click, mix, measured)) {
            std::fprintf(stderr, "a press was never heard\n");
            return 1;
        }
    }

    // The disk output stops growing once the output rests.
    std::vector<Press> afterSilence(quietPresses);
    std::vector<qint64> writtenInSilence;
    for (Press& measured : afterSilence) {
        const qint64 before = capture.frames();
        std::this_thread::sleep_for(std::chrono::seconds(silentSeconds));
        // Taken before the press, so the count holds just what was written during the silence.
        writtenInSilence.push_back(capture.frames() - before);
        if (!press(sounds, click, mix, measured)) {
            std::fprintf(stderr, "a press after silence was never heard\n");
            return 1;
        }
    }

    std::vector<double> milliseconds;
    for (const Press& measured : awake)
        milliseconds.push_back(measured.milliseconds);
    const int buffer = mix.bufferFrames();
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // Fills in the format the device was really opened with, which may differ from the one asked
    // for.
    Mix_QuerySpec(&rate, &format, &channels);
    std::printf("mixer: %d Hz, %d channels, format 0x%x, buffer %d frames (%.1f ms)\n", rate, channels, format,
                buffer, buffer * 1000.0 / rate);
    std::printf("press to first sample in the mix, %d presses: median %.1f ms, 95th %.1f ms, max %.1f ms "
                "(%.0f frames)\n",
                kPresses, percentile(milliseconds, 0.5), percentile(milliseconds, 0.95),
                percentile(milliseconds, 1.0), mostFrames(awake));
    for (size_t i = 0; i < afterSilence.size(); ++i) {
        // Frames over the rate give seconds: 96000 frames at 48000 Hz print as 2.0 s.
        std::printf("after %d s of silence (the disk output grew by %.1f s of it, then rested): %.2f ms (%.0f frames)\n",
                    silentSeconds, writtenInSilence[i] / double(rate), afterSilence[i].milliseconds,
                    afterSilence[i].frames());
    }
    const bool bufferOk = buffer <= 1024;
    const bool quietOk = mostFrames(afterSilence) <= kTargetFrames;
    std::printf("%s: buffer %d <= 1024 frames\n", bufferOk ? "PASS" : "FAIL", buffer);
    if (!afterSilence.empty())
        std::printf("%s: after silence, press to sound at most %.0f <= %.0f frames\n", quietOk ? "PASS" : "FAIL",
                    mostFrames(afterSilence), kTargetFrames);
    // The exit code is 0 when both checks hold, so a script can rely on it without reading the
    // text. The second check counts as passed, with no line printed, when no silence press was
    // asked for.
    return bufferOk && quietOk ? 0 : 1;
}
