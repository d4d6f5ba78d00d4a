#include "audio/SoundOutput.h"
#include "audio/WaveEffectSounds.h"
#include "MediaFolder.h"
#include "MixCapture.h"
#include "TestMedia.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;

namespace {

constexpr int kToneAmplitude = 8000;
constexpr qint64 kFramesPerSecond = SoundOutput::kSampleRate;
// A resting output is not rendered: this long without a frame is rest.
constexpr auto kStill = 500ms;
constexpr auto kWaitBound = 5s;

// The output after a second of silence, rendered as a server would.
class AudioOutputRest : public testing::Test {
protected:
    MediaFolder media_;
    SoundOutput output_{SoundOutput::Sink::RenderedDirectly};
    MixCapture capture_{output_};
    WaveEffectSounds sounds_{output_};
};

TEST_F(AudioOutputRest, StartsAtRestRestsWhenSilentAndWakesWithTheNextSoundInItsFirstBuffer)
{
    EXPECT_TRUE(output_.isResting()) << "an output that has played nothing runs";
    const QString tone = media_.write("tone.wav", wavTone(0.2, 440, kToneAmplitude));
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(capture_.waitUntilStill(kStill, kWaitBound)) << "the output did not rest, round " << round;
        EXPECT_TRUE(output_.isResting());
        const qint64 rested = capture_.frames();
        sounds_.play(tone);
        EXPECT_FALSE(output_.isResting());
        ASSERT_TRUE(capture_.waitForFrames(rested + kFramesPerSecond / 4, kWaitBound)) << "it did not wake";
        EXPECT_GT(capture_.peakSince(rested), kToneAmplitude / 2);
        // The tone's first sample is zero, its second is not.
        const qint64 heard = capture_.firstLoudFrame(rested, 0);
        ASSERT_GE(heard, 0);
        EXPECT_LT(heard - rested, SoundOutput::kBufferFrames) << "the first buffer after the rest was silent";
    }
}

// Every sound lets the output rest once it ends, however it ends: played out,
// cut off by the next one, or never started.
TEST_F(AudioOutputRest, RestsAgainAfterSoundsCutEachOtherOffOrFailToStart)
{
    const QString tone = media_.write("tone.wav", wavTone(0.5, 440, kToneAmplitude));
    const QString bad = media_.write("bad.wav", "not a sound");
    for (int i = 0; i < 5; ++i) {
        sounds_.play(tone);
        sounds_.play(bad);
    }
    EXPECT_TRUE(capture_.waitUntilStill(kStill, kWaitBound));
    EXPECT_GT(capture_.peakSince(0), kToneAmplitude / 2);
    EXPECT_TRUE(output_.isResting());
}

// A second of quiet after the sound, not less: a sound's own pauses play.
TEST_F(AudioOutputRest, RestsAboutASecondAfterTheLastSound)
{
    sounds_.play(media_.write("click.wav", wavTone(0.05, 1000, kToneAmplitude)));
    ASSERT_TRUE(capture_.waitUntilStill(kStill, kWaitBound));
    const double played = double(capture_.frames()) / kFramesPerSecond;
    EXPECT_GE(played, 1.0);
    EXPECT_LT(played, 1.3);
}

}  // namespace
