// Songs opened while the SoundFont and the song itself still load: the
// loader is held, so every step below happens before anything is in.
#include "SongPlayerFixture.h"
#include "TestMedia.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

using namespace std::chrono_literals;

namespace {

constexpr double kEndTolerance = 0.3;
constexpr int kAudibleLevel = 300;  // -40 dBFS; one piano note at velocity 100 peaks near -32
constexpr auto kWaitBound = 5s;

MidiSong oneNote(double seconds, int key)
{
    return {{0}, {{0, seconds, key}}};
}

class SongStillLoading : public SongPlayerFixture {
protected:
    SongStillLoading() : SongPlayerFixture(true) {}

    // Seconds from the first sound to the song's end, once the loader runs.
    std::optional<double> heardLengthOnceLoaded()
    {
        const qint64 start = capture_.frames();
        gate_.open();
        const std::optional<qint64> stopped = framesWhenStopped();
        const qint64 firstSound = capture_.firstLoudFrame(start, kAudibleLevel);
        if (!stopped || firstSound < 0)
            return std::nullopt;
        return (*stopped - firstSound) / kFramesPerSecond;
    }

    // The loudest sample over half a second once everything is loaded.
    int peakOnceLoaded()
    {
        gate_.open();
        loader_.waitUntilIdle();
        const MixCapture::Listening listening(capture_);  // silence is written too
        const qint64 start = capture_.frames();
        EXPECT_TRUE(capture_.waitForFrames(start + kFramesPerSecond / 2, kWaitBound));
        return capture_.peakSince(start);
    }
};

TEST_F(SongStillLoading, CountsAsStoppedThenAsPlayingAndStartsFromItsBeginning)
{
    ASSERT_EQ(open(writeSong("song.mid", midiFile(oneNote(1.0, 60)))), 0u);
    EXPECT_EQ(mode(), "stopped");
    loopCheck();
    EXPECT_EQ(mode(), "playing");
    loopCheck();  // sees it playing and leaves it be

    const std::optional<double> length = heardLengthOnceLoaded();
    ASSERT_TRUE(length) << "the song was never heard to its end";
    EXPECT_NEAR(*length, 1.0, kEndTolerance);
    EXPECT_TRUE(boxes_.shown.empty());
}

TEST_F(SongStillLoading, StoppedBeforeItIsInStaysSilent)
{
    ASSERT_EQ(open(writeSong("song.mid", midiFile(oneNote(2.0, 60)))), 0u);
    ASSERT_EQ(send("play FILE"), 0u);
    ASSERT_EQ(send("Stop FILE"), 0u);
    EXPECT_EQ(mode(), "stopped");
    EXPECT_EQ(peakOnceLoaded(), 0);
    EXPECT_EQ(mode(), "stopped");
}

TEST_F(SongStillLoading, ASongClosedBeforeItIsInIsNeverHeard)
{
    ASSERT_EQ(open(writeSong("long.mid", midiFile(oneNote(3.0, 48)))), 0u);
    ASSERT_EQ(send("play FILE"), 0u);
    ASSERT_EQ(send("close FILE"), 0u);
    ASSERT_EQ(open(writeSong("short.mid", midiFile(oneNote(0.5, 72)))), 0u);
    ASSERT_EQ(send("play FILE"), 0u);

    const std::optional<double> length = heardLengthOnceLoaded();
    ASSERT_TRUE(length);
    EXPECT_NEAR(*length, 0.5, kEndTolerance);
}

// Its layout passes the check at open, its first event has no status: the
// player fails to read it, after the open has succeeded. It stays silent,
// and no command the game sends shows an error.
TEST_F(SongStillLoading, ASongThatFailsToLoadStaysSilentWithoutAnError)
{
    const QByteArray badEvents = QByteArray("\x00\x3C\x64", 3) + midiTrackEvents(oneNote(1.0, 60));
    const QByteArray song = midiHeader(1) + midiChunk("MTrk", badEvents.size(), badEvents);
    ASSERT_EQ(open(writeSong("bad-events.mid", song)), 0u);
    ASSERT_EQ(send("play FILE"), 0u);

    EXPECT_EQ(peakOnceLoaded(), 0);
    EXPECT_EQ(mode(), "stopped");
    loopCheck();
    loopCheck();
    EXPECT_EQ(mode(), "stopped");
    EXPECT_EQ(device_.mciExecute("Stop FILE"), 0u);
    EXPECT_EQ(device_.mciExecute("play FILE"), 0u);
    EXPECT_TRUE(boxes_.shown.empty());
}

}  // namespace
