#include "MessageBoxes.h"
#include "audio/AudioOutput.h"
#include "audio/FluidSynthPlayer.h"
#include "audio/MciSongDevice.h"
#include "DiskAudioCapture.h"
#include "ScopedEnvironment.h"
#include "TestMedia.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <optional>

using namespace std::chrono_literals;

namespace {

constexpr double kFramesPerSecond = AudioOutput::kSampleRate;
constexpr double kSongSeconds = 1.0;
// How late the end may be seen: a few mixer buffers and the poll.
constexpr double kEndTolerance = 0.3;
constexpr int kAudibleLevel = 1000;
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

class SilentMessageBoxes : public MessageBoxes {
public:
    BoxButton show(const MessageBoxRequest&) override { return BoxButton::Ok; }
};

// The song device on the real player, heard through SDL's disk driver.
class FluidSynthPlayerTest : public testing::Test {
protected:
    QString writeSong(const char* name, const QByteArray& bytes)
    {
        const QString path = media_.filePath(name);
        EXPECT_TRUE(writeBytes(path, bytes));
        return path;
    }

    unsigned send(const QString& command) { return device_.mciSendString(command, nullptr, 0); }
    unsigned open(const QString& path) { return send("open \"" + path + "\" alias FILE"); }

    QString mode()
    {
        std::array<char, 16> reply{};
        EXPECT_EQ(device_.mciSendString("status FILE mode", reply.data(), reply.size()), 0u);
        return QString::fromLatin1(reply.data());
    }

    // Plays from where the song is and returns the seconds of mix from the
    // play to the first "stopped", or nothing if it never stopped.
    std::optional<double> playToTheEnd()
    {
        const qint64 start = capture_.frames();
        EXPECT_EQ(send("play FILE"), 0u);
        EXPECT_EQ(mode(), "playing");
        if (!waitUntil([&] { return mode() == "stopped"; }, kWaitBound))
            return std::nullopt;
        return (capture_.frames() - start) / kFramesPerSecond;
    }

    QTemporaryDir media_;
    DiskAudioCapture capture_;
    AudioOutput output_;
    FluidSynthPlayer player_{output_};
    SilentMessageBoxes boxes_;
    MciSongDevice device_{player_, boxes_, "ズモナッパ"};
};

TEST_F(FluidSynthPlayerTest, PlaysToItsEndAndAgainFromTheStart)
{
    ASSERT_EQ(open(writeSong("song.mid", midiFile(fourNotes()))), 0u);
    EXPECT_EQ(mode(), "stopped");

    const qint64 firstStart = capture_.frames();
    const std::optional<double> first = playToTheEnd();
    ASSERT_TRUE(first);
    EXPECT_NEAR(*first, kSongSeconds, kEndTolerance);
    EXPECT_GT(capture_.peakSince(firstStart), kAudibleLevel);

    ASSERT_EQ(send("seek FILE to 0"), 0u);
    EXPECT_EQ(mode(), "stopped");
    const qint64 secondStart = capture_.frames();
    const std::optional<double> second = playToTheEnd();
    ASSERT_TRUE(second);
    EXPECT_NEAR(*second, kSongSeconds, kEndTolerance);
    EXPECT_GT(capture_.peakSince(secondStart), kAudibleLevel);
}

TEST_F(FluidSynthPlayerTest, StopKeepsThePositionAndSeekGoesBack)
{
    ASSERT_EQ(open(writeSong("song.mid", midiFile(fourNotes()))), 0u);
    ASSERT_EQ(send("play FILE"), 0u);
    ASSERT_TRUE(capture_.waitForFrames(capture_.frames() + kFramesPerSecond / 2, kWaitBound));
    ASSERT_EQ(send("Stop FILE"), 0u);
    EXPECT_EQ(mode(), "stopped");
    ASSERT_TRUE(capture_.waitForFrames(capture_.frames() + kFramesPerSecond / 4, kWaitBound));
    EXPECT_EQ(mode(), "stopped");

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
    ASSERT_EQ(open(writeSong("first.mid", midiFile(fourNotes()))), 0u);
    ASSERT_EQ(send("play FILE"), 0u);
    ASSERT_EQ(send("close FILE"), 0u);
    MidiSong shortSong{{0}, {{0, 0.5, 67}}};
    ASSERT_EQ(open(writeSong("second.mid", midiFile(shortSong))), 0u);
    const std::optional<double> length = playToTheEnd();
    ASSERT_TRUE(length);
    EXPECT_NEAR(*length, 0.5, kEndTolerance);
}

struct BadSongCase {
    const char* name;
    QByteArray bytes;
};

void PrintTo(const BadSongCase& badSong, std::ostream* out)
{
    *out << badSong.name;
}

class UnplayableSong : public FluidSynthPlayerTest, public testing::WithParamInterface<BadSongCase> {};

TEST_P(UnplayableSong, FailsToOpen)
{
    EXPECT_EQ(open(writeSong("bad.mid", GetParam().bytes)), mciCode(MciError::CannotPlay));
    EXPECT_EQ(send("play FILE"), mciCode(MciError::DeviceNotOpen));
}

INSTANTIATE_TEST_SUITE_P(
    Table, UnplayableSong,
    testing::Values(BadSongCase{"empty", {}},
                    BadSongCase{"text", "not a song at all"},
                    BadSongCase{"headerOnly", midiFile(fourNotes()).left(14)},
                    BadSongCase{"cutShort", midiFile(fourNotes()).left(30)},
                    BadSongCase{"wave", QByteArray("RIFF\x24\0\0\0WAVEfmt ", 16)}),
    [](const testing::TestParamInfo<BadSongCase>& info) { return std::string(info.param.name); });

TEST(FluidSynthPlayerWithoutSoundFont, FailsToOpen)
{
    QTemporaryDir media;
    const ScopedEnvironment noSoundFont("ZUMONAPPA_SOUNDFONT", QFile::encodeName(media.filePath("none.sf2")));
    const QString song = media.filePath("song.mid");
    ASSERT_TRUE(writeBytes(song, midiFile(fourNotes())));
    AudioOutput output;
    FluidSynthPlayer player(output);
    EXPECT_FALSE(player.open(song));
    EXPECT_FALSE(player.isPlaying());
}

}  // namespace
