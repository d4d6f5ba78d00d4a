/*
 * Drives MciSongDevice with command strings and checks its result codes, its replies, the calls it
 * makes on the player and the message boxes it shows. A fake player logs each request instead of
 * making sound, while a temporary folder supplies files that the open commands can find. Each
 * device test builds its own folder, player, box recorder and device, so an open song or a playing
 * state lasts only for the steps of that test. Failures sent through mciSendString must show in
 * the code alone, those through mciExecute in a box as well.
 */
#include "MessageBoxes.h"
#include "audio/MciSongDevice.h"
#include "audio/SongPlayer.h"
#include "RecordingMessageBoxes.h"
#include "TestMedia.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// Records what the device asks of the player; plays whenever told to.
class FakeSongPlayer : public SongPlayer {
public:
    bool opens = true;
    bool failsAfterOpen = false;  // as when the song turns out to be no song
    // Requests in the order they came. The two queries, openFailed and isPlaying, are left out, so
    // the device may ask them as often as it likes without upsetting a row.
    std::vector<std::string> calls;

    bool open(const QString& path) override
    {
        // Only the file name is kept, since the temporary folder differs from run to run.
        calls.push_back("open " + QFileInfo(path).fileName().toStdString());
        playing_ = false;
        return opens;
    }
    // Answers from the flag alone, whatever was opened or closed before. In the row that sets it,
    // the first open still succeeds, the commands after it find no open device, and the player
    // must be closed exactly once before the next open.
    bool openFailed() const override { return failsAfterOpen; }
    void play() override { record("play", true); }
    void stop() override { record("stop", false); }
    void seekToStart() override { record("seekToStart", false); }
    bool isPlaying() const override { return playing_; }
    void close() override { record("close", false); }

private:
    // Logs the call and sets the state it leaves behind. Seeking counts as stopping, so a song
    // must be played again after a seek to report playing.
    void record(const char* call, bool playing)
    {
        calls.push_back(call);
        playing_ = playing;
    }

    bool playing_ = false;
};

const QString kCaption = QStringLiteral("ズモナッパ");

// Songs the device can find; "%D" in a command stands for their folder.
class SongFolder {
public:
    SongFolder()
    {
        // Each file holds the same four bytes, so where the device treats clip.wav and song.mid
        // differently, only the name can be the reason. The last name carries a quote and a false
        // alias.
        for (const char* name : {"song.mid", "other.mid", "SONG.MIDI", "clip.wav", "noext", R"(x" alias EVIL.mid)"})
            writeBytes(dir_.filePath(name), "MThd");
    }

    QString expand(const char* command) const
    {
        return QString::fromUtf8(command).replace("%D", QDir(dir_.path()).absolutePath());
    }

private:
    // Deletes the folder when the SongFolder goes, so that object must live as long as the
    // commands that name its files.
    QTemporaryDir dir_;
};

struct Step {
    const char* command;
    MciError result;
    const char* reply = "";  // for status commands
};

struct DeviceCase {
    const char* name;
    std::vector<Step> steps;
    // The full list for the row: a missing, extra or reordered call fails it.
    std::vector<std::string> playerCalls;
    bool playerOpens = true;
    bool failsAfterOpen = false;
};

void PrintTo(const DeviceCase& deviceCase, std::ostream* out)
{
    *out << deviceCase.name;
}

class MciSongDeviceSequence : public testing::TestWithParam<DeviceCase> {};

TEST_P(MciSongDeviceSequence, AnswersEachCommand)
{
    const DeviceCase& expected = GetParam();
    SongFolder songs;
    FakeSongPlayer player;
    player.opens = expected.playerOpens;
    player.failsAfterOpen = expected.failsAfterOpen;
    RecordingMessageBoxes boxes;
    // Declared after the player and boxes it is given, so it is destroyed before them.
    MciSongDevice device(player, boxes, kCaption);

    for (const Step& step : expected.steps) {
        // Zeroed anew for each step, so a reply cannot be left over from the step before. Sixteen
        // bytes are enough for the longest replies expected here, "stopped" and "playing", which
        // take eight with the NUL.
        std::array<char, 16> reply{};
        const unsigned result = device.mciSendString(songs.expand(step.command), reply.data(), reply.size());
        EXPECT_EQ(result, mciCode(step.result)) << step.command;
        // After a failure only the code is checked here; MciSongDeviceReply looks at the buffer.
        if (step.result == MciError::None) {
            EXPECT_STREQ(reply.data(), step.reply) << step.command;
        }
    }
    // Compared while the device still exists, so calls its destructor might make do not count.
    EXPECT_EQ(player.calls, expected.playerCalls);
    // Through mciSendString even the failing steps must show no box.
    EXPECT_TRUE(boxes.shown.empty());
}

const MciError ok = MciError::None;
const char* const kOpenSong = R"(open "%D/song.mid" alias FILE)";

INSTANTIATE_TEST_SUITE_P(
    Table, MciSongDeviceSequence,
    testing::Values(
        DeviceCase{"playStopStatus",
                   {{kOpenSong, ok},
                    {"status FILE mode", ok, "stopped"},
                    {"play FILE", ok},
                    {"status FILE mode", ok, "playing"},
                    {"Stop FILE", ok},
                    {"status FILE mode", ok, "stopped"}},
                   {"open song.mid", "play", "stop"}},
        DeviceCase{"anyLetterCase",
                   {{kOpenSong, ok},
                    {"play File", ok},
                    {"stop file", ok},
                    {"SEEK FILE TO 0", ok},
                    {"Play fIlE", ok},
                    {"STATUS file MODE", ok, "playing"}},
                   {"open song.mid", "play", "stop", "seekToStart", "play"}},
        DeviceCase{"nothingOpen",
                   {{"status FILE mode", MciError::DeviceNotOpen},
                    {"play FILE", MciError::DeviceNotOpen},
                    {"seek FILE to 0", MciError::DeviceNotOpen},
                    {"Stop FILE", MciError::DeviceNotOpen},
                    {"close FILE", MciError::DeviceNotOpen}},
                   {}},
        DeviceCase{"otherAlias",
                   {{kOpenSong, ok}, {"play SONG", MciError::DeviceNotOpen}, {"close FIL", MciError::DeviceNotOpen}},
                   {"open song.mid"}},
        DeviceCase{"secondOpenRefused",
                   {{kOpenSong, ok},
                    {R"(open "%D/other.mid" alias FILE)", MciError::DeviceAlreadyOpen},
                    {R"(open "%D/other.mid" alias OTHER)", MciError::DeviceAlreadyOpen},
                    {"play FILE", ok},
                    {"play OTHER", MciError::DeviceNotOpen}},
                   {"open song.mid", "play"}},
        DeviceCase{"closeThenReopen",
                   {{kOpenSong, ok},
                    {"close FILE", ok},
                    {"status FILE mode", MciError::DeviceNotOpen},
                    {R"(open "%D/other.mid" alias FILE)", ok},
                    {"play FILE", ok}},
                   {"open song.mid", "close", "open other.mid", "play"}},
        DeviceCase{"deviceByExtension",
                   {{R"(open "%D/clip.wav" alias FILE)", MciError::UnknownDeviceType},
                    {R"(open "%D/noext" alias FILE)", MciError::UnknownDeviceType},
                    {R"(open "%D/SONG.MIDI" alias FILE)", ok}},
                   {"open SONG.MIDI"}},
        DeviceCase{"emptyName",
                   {{R"(open "" alias FILE)", MciError::UnknownDeviceType}, {"play FILE", MciError::DeviceNotOpen}},
                   {}},
        DeviceCase{"playerRefuses",
                   {{kOpenSong, MciError::CannotPlay}, {"status FILE mode", MciError::DeviceNotOpen}},
                   {"open song.mid"},
                   false},
        DeviceCase{"playerFindsNoSongAfterTheOpen",
                   {{kOpenSong, ok},
                    {"status FILE mode", MciError::DeviceNotOpen},
                    {"play FILE", MciError::DeviceNotOpen},
                    {R"(open "%D/other.mid" alias FILE)", ok}},
                   {"open song.mid", "close", "open other.mid"},
                   true,
                   true},
        DeviceCase{"badCommandsReachNoPlayer",
                   {{kOpenSong, ok},
                    {"seek FILE to 5", MciError::InvalidParameters},
                    {"play FILE from 0", MciError::InvalidParameters},
                    {"pause FILE", MciError::UnrecognisedCommand}},
                   {"open song.mid"}},
        DeviceCase{"quotedNameKeepsAlias",
                   {{R"(open "%D/x" alias EVIL.mid" alias FILE)", ok},
                    {"play EVIL", MciError::DeviceNotOpen},
                    {"play FILE", ok}},
                   {R"(open x" alias EVIL.mid)", "play"}}),
    [](const testing::TestParamInfo<DeviceCase>& info) { return std::string(info.param.name); });

// Reply buffers: the reply and its NUL must fit, or nothing is written.
struct ReplyCase {
    const char* name;
    const char* command;
    bool withBuffer;
    // The size the device is told, not the real one, which stays at 32 bytes.
    unsigned length;
    MciError result;
    const char* reply;
};

void PrintTo(const ReplyCase& replyCase, std::ostream* out)
{
    *out << replyCase.name;
}

class MciSongDeviceReply : public testing::TestWithParam<ReplyCase> {};

TEST_P(MciSongDeviceReply, FitsOrWritesNothing)
{
    const ReplyCase& expected = GetParam();
    SongFolder songs;
    FakeSongPlayer player;
    RecordingMessageBoxes boxes;
    MciSongDevice device(player, boxes, kCaption);
    // Opening and playing with no buffer must succeed too; they leave the song playing, which the
    // status rows rely on.
    ASSERT_EQ(device.mciSendString(songs.expand(kOpenSong), nullptr, 0), 0u);
    ASSERT_EQ(device.mciSendString("play FILE", nullptr, 0), 0u);

    // Neither NUL nor a letter of a reply, so even a stray terminator shows.
    constexpr char kUntouched = '#';
    // Larger than any length in the table, so a write a little past the stated length lands inside
    // the array and is seen.
    std::array<char, 32> buffer;
    buffer.fill(kUntouched);
    const unsigned result =
        device.mciSendString(expected.command, expected.withBuffer ? buffer.data() : nullptr, expected.length);

    EXPECT_EQ(result, mciCode(expected.result));
    // A successful command with room writes at least a NUL: "stop FILE" with length 16 gives one
    // byte. "playing" needs eight, so length 8 takes all of them, while length 7 fails with
    // ReplyDoesNotFit and writes none.
    const bool writes = expected.result == MciError::None && expected.withBuffer && expected.length > 0;
    const size_t written = writes ? std::strlen(expected.reply) + 1 : 0;
    // The explicit lengths take the NUL into the comparison; with nothing written both strings are
    // empty.
    EXPECT_EQ(std::string(buffer.data(), written), std::string(expected.reply, written));
    for (size_t i = written; i < buffer.size(); ++i)
        ASSERT_EQ(buffer[i], kUntouched) << "byte " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Table, MciSongDeviceReply,
    testing::Values(ReplyCase{"roomy", "status FILE mode", true, 16, MciError::None, "playing"},
                    ReplyCase{"exactFit", "status FILE mode", true, 8, MciError::None, "playing"},
                    ReplyCase{"noRoomForNul", "status FILE mode", true, 7, MciError::ReplyDoesNotFit, ""},
                    ReplyCase{"tiny", "status FILE mode", true, 1, MciError::ReplyDoesNotFit, ""},
                    ReplyCase{"lengthZero", "status FILE mode", true, 0, MciError::ReplyDoesNotFit, ""},
                    ReplyCase{"noBuffer", "status FILE mode", false, 0, MciError::ReplyDoesNotFit, ""},
                    ReplyCase{"noReplyNoBuffer", "play FILE", false, 0, MciError::None, ""},
                    ReplyCase{"noReplyLengthZero", "stop FILE", true, 0, MciError::None, ""},
                    ReplyCase{"noReplyEmptied", "stop FILE", true, 16, MciError::None, ""},
                    ReplyCase{"failureWritesNothing", "status OTHER mode", true, 16, MciError::DeviceNotOpen, ""}),
    [](const testing::TestParamInfo<ReplyCase>& info) { return std::string(info.param.name); });

// mciExecute shows a failing command's own text in a stop box with one OK.
TEST(MciSongDeviceExecute, ShowsFailuresInAnErrorBox)
{
    SongFolder songs;
    FakeSongPlayer player;
    RecordingMessageBoxes boxes;
    MciSongDevice device(player, boxes, kCaption);

    struct Case {
        const char* command;
        MciError result;
    };
    // The order matters: the same stop fails before the open and succeeds after it.
    const Case cases[] = {
        {"Stop FILE", MciError::DeviceNotOpen},
        {"bogus", MciError::UnrecognisedCommand},
        {kOpenSong, MciError::None},
        {"stop FILE", MciError::None},
        {"seek FILE to 1", MciError::InvalidParameters},
    };
    // Gets one entry per failing command: DeviceNotOpen, UnrecognisedCommand and
    // InvalidParameters, in that order.
    std::vector<MciError> expectedBoxes;
    for (const Case& step : cases) {
        EXPECT_EQ(device.mciExecute(songs.expand(step.command)), mciCode(step.result)) << step.command;
        if (step.result != MciError::None)
            expectedBoxes.push_back(step.result);
    }

    // A shortfall must stop the test here, as the loop below indexes boxes.shown by the expected
    // count.
    ASSERT_EQ(boxes.shown.size(), expectedBoxes.size());
    for (size_t i = 0; i < expectedBoxes.size(); ++i) {
        const MessageBoxRequest& box = boxes.shown[i];
        EXPECT_EQ(box.text, mciErrorText(expectedBoxes[i]));
        EXPECT_EQ(box.caption, kCaption);
        EXPECT_EQ(box.icon, BoxIcon::Stop);
        ASSERT_EQ(box.buttons.size(), 1u);
        EXPECT_EQ(box.buttons[0].button, BoxButton::Ok);
        EXPECT_EQ(box.buttons[0].caption, "OK");
        EXPECT_EQ(box.defaultButton, BoxButton::Ok);
        EXPECT_EQ(box.escapeButton, BoxButton::Ok);
    }
}

TEST(MciErrorText, EveryErrorHasItsOwnText)
{
    // A set drops equal texts, so its size reaches the number of codes only when no two errors
    // share one.
    std::set<QString> texts;
    // Takes the errors to be numbered without gaps from 1, None being 0, with ReplyDoesNotFit the
    // highest. A new error after it needs this bound and the count below moved.
    for (unsigned code = 1; code <= mciCode(MciError::ReplyDoesNotFit); ++code) {
        const QString text = mciErrorText(static_cast<MciError>(code));
        EXPECT_FALSE(text.isEmpty()) << code;
        texts.insert(text);
    }
    EXPECT_EQ(texts.size(), mciCode(MciError::ReplyDoesNotFit));
}

}  // namespace
