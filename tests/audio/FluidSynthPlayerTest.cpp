#include "audio/SoundOutput.h"
#include "audio/FluidSynthPlayer.h"
#include "audio/MciSongDevice.h"
#include "audio/MidiFileCheck.h"
#include "audio/SerialWorker.h"
#include "MixCapture.h"
#include "ScopedEnvironment.h"
#include "SongPlayerFixture.h"
#include "TestMedia.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

using namespace std::chrono_literals;

namespace {

// The length of fourNotes: four notes of 0.25 seconds, end to end.
constexpr double kSongSeconds = 1.0;
// How late the end may be seen: a few mixer buffers and the poll.
constexpr double kEndTolerance = 0.3;
constexpr int kAudibleLevel = 300;  // -40 dBFS; one piano note at velocity 100 peaks near -32
constexpr auto kWaitBound = 5s;

// Four piano notes, a quarter of a second each, the last ending the song.
MidiSong fourNotes()
{
    MidiSong song{{0}, {}};
    const int keys[] = {60, 64, 67, 72};
    for (int i = 0; i < 4; ++i)
        song.notes.push_back({i * 0.25, 0.25, keys[i]});
    return song;
}

using FluidSynthPlayerTest = SongPlayerFixture;

TEST_F(FluidSynthPlayerTest, PlaysToItsEndAndAgainFromTheStart)
{
    ASSERT_EQ(openLoaded(writeSong("song.mid", midiFile(fourNotes()))), 0u);
    EXPECT_EQ(mode(), "stopped");

    // The second round shows that a seek to 0 makes a finished song playable again; each round
    // measures from its own starting frame.
    for (int round = 0; round < 2; ++round) {
        const qint64 start = capture_.frames();
        const std::optional<double> length = playToTheEnd();
        ASSERT_TRUE(length);
        EXPECT_NEAR(*length, kSongSeconds, kEndTolerance);
        // Its first note, at its very start, is heard at once.
        const qint64 firstSound = capture_.firstLoudFrame(start, kAudibleLevel);
        ASSERT_GE(firstSound, 0);
        // The first note must be heard within a tenth of a second of frames.
        EXPECT_LT(firstSound - start, kFramesPerSecond / 10) << "round " << round;
        ASSERT_EQ(send("seek FILE to 0"), 0u);
        EXPECT_EQ(mode(), "stopped");
    }
}

TEST_F(FluidSynthPlayerTest, StopKeepsThePositionAndSeekGoesBack)
{
    ASSERT_EQ(openLoaded(writeSong("song.mid", midiFile(fourNotes()))), 0u);
    ASSERT_EQ(send("play FILE"), 0u);
    ASSERT_TRUE(capture_.waitForFrames(capture_.frames() + kFramesPerSecond / 2, kWaitBound));
    ASSERT_EQ(send("Stop FILE"), 0u);
    EXPECT_EQ(mode(), "stopped");
    ASSERT_TRUE(capture_.waitForFrames(capture_.frames() + kFramesPerSecond / 4, kWaitBound));
    EXPECT_EQ(mode(), "stopped");

    // Stopped after about 0.5 seconds, the song has about 0.5 left, under the limit of 0.75;
    // starting over would take about 1.0.
    const std::optional<double> rest = playToTheEnd();
    ASSERT_TRUE(rest);
    EXPECT_LT(*rest, kSongSeconds * 0.75) << "play did not resume where the song stopped";

    // A seek while playing stops the song and the next play starts over.
    ASSERT_EQ(send("seek FILE to 0"), 0u);
    ASSERT_EQ(send("play FILE"), 0u);
    ASSERT_TRUE(capture_.waitForFrames(capture_.frames() + kFramesPerSecond / 4, kWaitBound));
    ASSERT_EQ(send("seek FILE to 0"), 0u);
    EXPECT_EQ(mode(), "stopped");
    const std::optional<double> whole = playToTheEnd();
    ASSERT_TRUE(whole);
    EXPECT_NEAR(*whole, kSongSeconds, kEndTolerance);
}

TEST_F(FluidSynthPlayerTest, CloseThenOpenAnotherSong)
{
    // Uses open and not openLoaded, so play and close must be accepted even if the song is still
    // loading.
    ASSERT_EQ(open(writeSong("first.mid", midiFile(fourNotes()))), 0u);
    ASSERT_EQ(send("play FILE"), 0u);
    ASSERT_EQ(send("close FILE"), 0u);
    MidiSong shortSong{{0}, {{0, 0.5, 67}}};
    ASSERT_EQ(openLoaded(writeSong("second.mid", midiFile(shortSong))), 0u);
    const std::optional<double> length = playToTheEnd();
    ASSERT_TRUE(length);
    // The upper bound is 0.8 seconds, so the first song, 1.0 long, would not pass for the second.
    EXPECT_NEAR(*length, 0.5, kEndTolerance);
}

// The output rests once nothing sounds, but a song's silent stretches are
// part of it: resting there would stop the song's clock.
TEST_F(FluidSynthPlayerTest, KeepsTheOutputAwakeThroughItsRestsAndLetsItRestWhenStopped)
{
    // The notes cover 0 to 0.25 and 3.0 to 3.25 seconds. The 2.75 seconds between them are far
    // longer than the 500 ms without frames that count as rest below.
    MidiSong sparse{{0}, {{0, 0.25, 60}, {3.0, 0.25, 67}}};
    ASSERT_EQ(openLoaded(writeSong("sparse.mid", midiFile(sparse))), 0u);
    const qint64 start = capture_.frames();
    const std::optional<double> length = playToTheEnd();
    ASSERT_TRUE(length) << "the song stalled in its rest";
    EXPECT_NEAR(*length, 3.25, kEndTolerance);
    // Counts only frames from 3 seconds after the start, so the first note cannot satisfy the
    // check.
    EXPECT_GT(capture_.peakSince(start + static_cast<qint64>(3.0 * kFramesPerSecond)), kAudibleLevel)
        << "the note after the rest was not heard";

    ASSERT_EQ(send("seek FILE to 0"), 0u);
    ASSERT_EQ(send("play FILE"), 0u);
    ASSERT_EQ(send("Stop FILE"), 0u);
    EXPECT_TRUE(capture_.waitUntilStill(500ms, kWaitBound)) << "a stopped song kept the output awake";
    // With the output at rest the frame count stands still, so frames beyond this mark can only
    // come from the play that follows.
    const qint64 rested = capture_.frames();
    ASSERT_EQ(send("play FILE"), 0u);
    ASSERT_TRUE(capture_.waitForFrames(rested + kFramesPerSecond / 2, kWaitBound)) << "play did not wake the output";
    EXPECT_GT(capture_.peakSince(rested), kAudibleLevel);
}

struct SongFileCase {
    const char* name;
    QByteArray bytes;
};

// Google Test finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const SongFileCase& songFile, std::ostream* out)
{
    *out << songFile.name;
}

class UnplayableSong : public FluidSynthPlayerTest, public testing::WithParamInterface<SongFileCase> {};

// Found out on the loader: from then on the device is as after a failed open.
TEST_P(UnplayableSong, FailsToOpen)
{
    EXPECT_EQ(openLoaded(writeSong("bad.mid", GetParam().bytes)), 0u);
    EXPECT_EQ(send("play FILE"), mciCode(MciError::DeviceNotOpen));
    EXPECT_EQ(device_.mciExecute("Stop FILE"), mciCode(MciError::DeviceNotOpen));
    // Two commands were refused but one box is expected: mciExecute reports errors in a box, while
    // a sent command just returns its code.
    ASSERT_EQ(boxes_.shown.size(), 1u);
    EXPECT_EQ(boxes_.shown[0].text, mciErrorText(MciError::DeviceNotOpen));
    EXPECT_EQ(open(writeSong("good.mid", midiFile(fourNotes()))), 0u) << "another song opens";
}

// A MIDI header chunk takes 14 bytes, so left(14) keeps no track and left(30) ends 16 bytes into
// the track chunk, 8 of them its own header. The wave case passes its length, 16, because the
// literal holds zero bytes that would otherwise end it early. In otherChunkFirst, mid(14) drops
// the song's own header, as a new one already stands before the foreign chunk. The tooLarge case
// adds the full limit in zeros to a song that is not empty, which is over the limit whatever the
// song's size.
INSTANTIATE_TEST_SUITE_P(
    Table, UnplayableSong,
    testing::Values(SongFileCase{"empty", {}},
                    SongFileCase{"text", "not a song at all"},
                    SongFileCase{"headerOnly", midiFile(fourNotes()).left(14)},
                    SongFileCase{"cutShort", midiFile(fourNotes()).left(30)},
                    SongFileCase{"wave", QByteArray("RIFF\x24\0\0\0WAVEfmt ", 16)},
                    SongFileCase{"otherChunkFirst", midiHeader(1) + midiChunk("XFIH", 3, "abc") + midiFile(fourNotes()).mid(14)},
                    SongFileCase{"tooLarge", midiFile(fourNotes()) + QByteArray(kLargestSongBytes, '\0')}),
    [](const testing::TestParamInfo<SongFileCase>& info) { return std::string(info.param.name); });

// The player reads a track up to its end-of-track event, whatever length its
// chunk claims: the quick check made at open must let such a song through.
TEST_F(FluidSynthPlayerTest, PlaysATrackThatClaimsMoreBytesThanTheFileHolds)
{
    const QByteArray events = midiTrackEvents(fourNotes());
    // The chunk header states 1000 bytes more than follow it, while the events themselves are
    // complete.
    const QByteArray song = midiHeader(1) + midiChunk("MTrk", events.size() + 1000, events);
    ASSERT_EQ(openLoaded(writeSong("long-claim.mid", song)), 0u);
    const qint64 start = capture_.frames();
    const std::optional<double> length = playToTheEnd();
    ASSERT_TRUE(length);
    EXPECT_NEAR(*length, kSongSeconds, kEndTolerance);
    EXPECT_GT(capture_.peakSince(start), kAudibleLevel);
}

// The font is looked for on the loader: the first open fails once it is
// found missing, every later one at once.
TEST(FluidSynthPlayerWithoutSoundFont, FailsToOpen)
{
    QTemporaryDir media;
    const ScopedEnvironment noSoundFont("ZUMONAPPA_SOUNDFONT", QFile::encodeName(media.filePath("none.sf2")));
    const QString song = media.filePath("song.mid");
    ASSERT_TRUE(writeBytes(song, midiFile(fourNotes())));
    SoundOutput output(SoundOutput::Sink::RenderedDirectly);
    SerialWorker loader;
    FluidSynthPlayer player(output, &loader);
    player.open(song);
    player.play();
    loader.waitUntilIdle();
    EXPECT_TRUE(player.openFailed());
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FALSE(player.open(song));
    EXPECT_FALSE(player.isPlaying());
}

}  // namespace
