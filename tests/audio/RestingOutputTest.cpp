// Every call into the output returns while it rests, and what it plays then
// is heard.
#include "MixCapture.h"
#include "ReturnsWithin.h"
#include "SongPlayerFixture.h"
#include "TestMedia.h"
#include "audio/FluidSynthPlayer.h"
#include "audio/SoundOutput.h"
#include "audio/WaveEffectSounds.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

using namespace std::chrono_literals;

namespace {

constexpr int kToneAmplitude = 8000;
// A resting output is not rendered: this long without a frame is rest.
constexpr auto kStill = 500ms;
// Each wait below returns as soon as its condition holds, so this length is spent only when
// something fails.
constexpr auto kWaitBound = 5s;

// The same bytes written anew: the file's stamp changes, so the cached sound
// is dropped and decoded again.
void rewrite(const QString& path)
{
    // The bytes are held in memory before the old file goes, so the new one has equal content. A
    // failed ASSERT here leaves only this helper, and the calling test goes on with its failure
    // recorded.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(writeBytes(path, bytes));
}

class RestingOutput : public testing::Test {
protected:
    QTemporaryDir media_;
    // Both paths are built from media_, which therefore has to be declared before them.
    const QString tone_ = media_.filePath("tone.wav");
    const QString click_ = media_.filePath("click.wav");
};

// The sound last played is kept until the next one starts, so each file
// changed here belongs to a sound played before the last.
TEST_F(RestingOutput, AnEffectSoundWhoseFileChangedOrWentPlaysAgain)
{
    SoundOutput output(SoundOutput::Sink::RenderedDirectly);
    MixCapture capture(output);
    WaveEffectSounds sounds(output);
    // The ASSERT returns from the lambda alone: after a failed wait the test is marked failed but
    // still runs its next lines.
    const auto waitForRest = [&] { ASSERT_TRUE(capture.waitUntilStill(kStill, kWaitBound)) << "the output did not rest"; };
    ASSERT_TRUE(writeBytes(tone_, wavTone(0.1, 440, kToneAmplitude)));
    ASSERT_TRUE(writeBytes(click_, wavTone(0.05, 1000, kToneAmplitude)));
    sounds.play(tone_);
    sounds.play(click_);
    waitForRest();
    rewrite(tone_);
    // The count is taken before the sound is played, so the peak below covers only frames from
    // then on and not the first round of sounds.
    const qint64 beforeReplaced = capture.frames();
    returnsWithin(kWaitBound, "playing a replaced sound", [&] { sounds.play(tone_); });
    // A quarter of a second holds the whole 0.1 s tone with time to spare for its start. Half its
    // amplitude, 4000 of 8000, is then enough to count as heard.
    ASSERT_TRUE(capture.waitForFrames(beforeReplaced + SoundOutput::kSampleRate / 4, kWaitBound));
    EXPECT_GT(capture.peakSince(beforeReplaced), kToneAmplitude / 2) << "the replaced sound was not heard";

    // Playing the click again makes it the last sound, so the tone removed next is one played
    // before the last.
    sounds.play(click_);
    waitForRest();
    ASSERT_TRUE(QFile::remove(tone_));
    returnsWithin(kWaitBound, "playing a deleted sound", [&] { sounds.play(tone_); });
}

class RestingSongOutput : public SongPlayerFixture {};

TEST_F(RestingSongOutput, ASongOpensPlaysAndClosesWhileTheOutputRests)
{
    // A single note, key 60, sounding from 0 to 0.3 s: long enough to be played to its end
    // quickly.
    const QString song = writeSong("song.mid", midiFile({{0}, {{0, 0.3, 60}}}));
    ASSERT_TRUE(capture_.waitUntilStill(kStill, kWaitBound));
    // This first round never plays, so open and close both meet an output that has rested since
    // before the song came.
    returnsWithin(kWaitBound, "opening and closing a song", [&] {
        EXPECT_EQ(open(song), 0u);
        EXPECT_EQ(send("close FILE"), 0u);
    });
    ASSERT_TRUE(capture_.waitUntilStill(kStill, kWaitBound));
    returnsWithin(kWaitBound, "opening and playing a song", [&] {
        EXPECT_EQ(open(song), 0u);
        EXPECT_EQ(send("play FILE"), 0u);
    });
    // The song ends by itself before Stop is sent. The wait for rest that follows makes the close
    // below meet a still output again.
    ASSERT_TRUE(playToTheEnd()) << "the song never ended";
    ASSERT_EQ(send("Stop FILE"), 0u);
    ASSERT_TRUE(capture_.waitUntilStill(kStill, kWaitBound));
    returnsWithin(kWaitBound, "closing a song", [&] { EXPECT_EQ(send("close FILE"), 0u); });
}

TEST_F(RestingOutput, TheSoundsCloseAtExitAfterTheirFilesChanged)
{
    // Held by pointers, so that the test itself can destroy them one by one inside the timed call,
    // not at the end of the scope.
    auto output = std::make_unique<SoundOutput>(SoundOutput::Sink::RenderedDirectly);
    auto capture = std::make_unique<MixCapture>(*output);
    auto sounds = std::make_unique<WaveEffectSounds>(*output);
    // No song is opened on this player; it is here so that its own closing is timed with the rest.
    auto songs = std::make_unique<FluidSynthPlayer>(*output);
    const auto waitForRest = [&] { ASSERT_TRUE(capture->waitUntilStill(kStill, kWaitBound)) << "the output did not rest"; };
    ASSERT_TRUE(writeBytes(tone_, wavTone(0.1, 440, kToneAmplitude)));
    ASSERT_TRUE(writeBytes(click_, wavTone(0.05, 1000, kToneAmplitude)));
    sounds->play(tone_);
    sounds->play(click_);
    waitForRest();
    rewrite(tone_);
    // The songs, the sounds and the capture were all built on the output, so it is destroyed last.
    // A destructor that waited on a resting output would run past the bound.
    returnsWithin(kWaitBound, "closing the sounds", [&] {
        songs.reset();
        sounds.reset();
        capture.reset();
        output.reset();
    });
}

}  // namespace
