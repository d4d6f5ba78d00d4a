#include "audio/AudioOutput.h"
#include "audio/SdlEffectSounds.h"
#include "DiskAudioCapture.h"
#include "MixWatch.h"
#include "TestMedia.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;

namespace {

constexpr int kToneAmplitude = 8000;
constexpr qint64 kFramesPerSecond = AudioOutput::kSampleRate;
// A resting output writes nothing: this long without a frame is rest.
constexpr auto kStill = 500ms;
constexpr auto kWaitBound = 5s;

// The output after a second of silence, heard through SDL's disk driver.
class AudioOutputRest : public testing::Test {
protected:
    QString writeMedia(const char* name, const QByteArray& bytes)
    {
        const QString path = media_.filePath(name);
        EXPECT_TRUE(writeBytes(path, bytes));
        return path;
    }

    QTemporaryDir media_;
    DiskAudioCapture capture_;
    AudioOutput output_;
    MixWatch mix_{output_};
    SdlEffectSounds sounds_{output_};
};

TEST_F(AudioOutputRest, RestsWhenSilentAndWakesWithTheNextSoundInItsFirstBuffer)
{
    const QString tone = writeMedia("tone.wav", wavTone(0.2, 440, kToneAmplitude));
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(capture_.waitUntilStill(kStill, kWaitBound)) << "the output did not rest, round " << round;
        const qint64 rested = capture_.frames();
        const qint64 restedMix = mix_.framesMixed();
        mix_.arm();
        sounds_.play(tone);
        ASSERT_TRUE(capture_.waitForFrames(rested + kFramesPerSecond / 4, kWaitBound)) << "it did not wake";
        EXPECT_GT(capture_.peakSince(rested), kToneAmplitude / 2);
        // The tone's first sample is zero, its second is not.
        ASSERT_TRUE(mix_.heard());
        EXPECT_LT(mix_.soundFrame() - restedMix, AudioOutput::kBufferFrames)
            << "the first buffer after the rest was silent";
    }
}

// Every sound lets the output rest once it ends, however it ends: played out,
// cut off by the next one, or never started.
TEST_F(AudioOutputRest, RestsAgainAfterSoundsCutEachOtherOffOrFailToStart)
{
    const QString tone = writeMedia("tone.wav", wavTone(0.5, 440, kToneAmplitude));
    const QString bad = writeMedia("bad.wav", "not a sound");
    for (int i = 0; i < 5; ++i) {
        sounds_.play(tone);
        sounds_.play(bad);
    }
    EXPECT_TRUE(capture_.waitUntilStill(kStill, kWaitBound));
    EXPECT_GT(capture_.peakSince(0), kToneAmplitude / 2);
}

TEST_F(AudioOutputRest, StaysAwakeWhileHeldAwake)
{
    ASSERT_TRUE(capture_.waitUntilStill(kStill, kWaitBound));
    const AudioOutput::Awake awake(output_);
    const qint64 held = capture_.frames();
    EXPECT_TRUE(capture_.waitForFrames(held + 2 * kFramesPerSecond, kWaitBound)) << "it rested while held awake";
}

}  // namespace
