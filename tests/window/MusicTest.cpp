/*
 * Drives the game window's music menu and its timer against a fake song device, and checks the
 * exact commands sent, the state of the menu, the song record in record.txt and the error boxes.
 * The fixture creates an empty song file and routes the device's replies to a model that a test
 * can adjust. Commands gather in one list, which takeSent() hands over and empties, so a test can
 * drain the start-up commands before it acts. Sent entries carry a send: or execute: prefix, while
 * the model matches on the bare command text.
 */
#include "GameWindowTest.h"

#include "FileAccessOverride.h"
#include "FileContents.h"
#include "PathBytes.h"
#include "TestMedia.h"

#include <QAction>
#include <QFile>
#include <cstdio>
#include <cstring>

namespace {

// Answers the commands as a song device would: status fails until a song is
// open, and reports the mode the test sets.
struct SongDeviceModel {
    bool open = false;
    bool opens = true;  // false: every open fails, as for an unplayable file
    QByteArray mode = "playing";

    // Runs its checks in a fixed order: an open takes effect before the test for an open song, so
    // a successful open passes that test and returns 0. A close needs an open song and returns 263
    // without one.
    unsigned respond(const QString& command, char* reply, unsigned length)
    {
        if (command.startsWith(QStringLiteral("open ")) && opens)
            open = true;
        if (!open)
            return 263;  // not open
        if (command == QStringLiteral("close FILE"))
            open = false;
        if (command.startsWith(QStringLiteral("status")) && reply) {
            // Copies at most length bytes and adds no NUL, so the caller's buffer keeps what it
            // held after the reply. With a mode of "play" and a length of 16, four bytes are
            // written.
            const unsigned size = std::min<unsigned>(unsigned(mode.size()), length);
            std::memcpy(reply, mode.constData(), size);
        }
        return 0;
    }
};

class MusicTest : public GameWindowTest {
protected:
    void SetUp() override
    {
        GameWindowTest::SetUp();
        songPath = programFolder() + QStringLiteral("my song.mid");
        // An empty file is enough, since the model never reads it, but it must exist: a remembered
        // song whose file is gone is not taken up at the start.
        QFile song(songPath);
        ASSERT_TRUE(song.open(QIODevice::WriteOnly));
        // The lambda reads the model at each call, so a test can change mode or opens after the
        // window exists. Assigning fakes anew drops this hook.
        fakes.songDevice.respond = [this](const QString& c, char* r, unsigned l) {
            return model.respond(c, r, l);
        };
    }

    void rememberSong() { writeDataFile(QStringLiteral("record.txt"), QFile::encodeName(songPath) + "\r\n"); }

    QStringList takeSent()
    {
        const QStringList sent = fakes.songDevice.sent;
        fakes.songDevice.sent.clear();
        return sent;
    }

    QString openCommand() const { return QStringLiteral("send: open \"%1\" alias FILE").arg(songPath); }

    QString songPath;
    SongDeviceModel model;
};

// The loop check writes File in its play command where the menu's play writes FILE. The comparison
// is exact, so the lists tell which of the two sent it.
const QStringList kRestart{"send: seek FILE to 0", "send: play File"};

} // namespace

TEST_F(MusicTest, RememberedSongOpensOnTheStartTickAndLoops)
{
    rememberSong();
    GameWindow& window = createWindow();
    EXPECT_TRUE(window.music().isOn());
    EXPECT_TRUE(window.playMusicAction()->isEnabled());
    EXPECT_TRUE(window.stopMusicAction()->isEnabled());

    // On the first tick the status fails with 263, so no restart follows. The second tick opens
    // and plays the song before its own status query, which then reads "playing" and leaves the
    // song alone.
    tickStartAndLoopTimer();
    EXPECT_EQ(takeSent(), QStringList{"send: status FILE mode"}) << "nothing is open yet";
    tickStartAndLoopTimer();
    EXPECT_EQ(takeSent(), (QStringList{openCommand(), "send: play FILE", "send: status FILE mode"}));

    // The model keeps the song open while it reports that it has stopped, so the restart needs a
    // seek and a play but no new open.
    model.mode = "stopped";
    tickStartAndLoopTimer();
    EXPECT_EQ(takeSent(), QStringList{"send: status FILE mode"} + kRestart);
    EXPECT_TRUE(window.playMusicAction()->isChecked());
}

TEST_F(MusicTest, WithoutASongTheStartSendsNothing)
{
    GameWindow& window = startGame();
    tickStartAndLoopTimer(3);
    EXPECT_TRUE(fakes.songDevice.sent.isEmpty());
    EXPECT_TRUE(window.musicMenu()->isEnabled());
    EXPECT_FALSE(window.playMusicAction()->isEnabled());
    EXPECT_FALSE(window.stopMusicAction()->isEnabled());
    EXPECT_TRUE(window.chooseSongAction()->isEnabled());
}

// A reply restarts the song unless its first seven bytes are exactly "playing", case included.
// "playingX" passes on its first seven, while "play" is followed by NULs in the buffer and so
// differs.
TEST_F(MusicTest, LoopCheckReadsTheFirstSevenCharacters)
{
    const struct {
        const char* name;
        QByteArray reply;  // up to 16 bytes; the buffer holds NULs after it
        bool restarts;
    } cases[] = {
        {"playing", "playing", false},
        {"playing and more", "playingX", false},
        {"sixteen without NUL", "playing_________", false},
        {"stopped", "stopped", true},
        {"stopped sixteen without NUL", "stoppedstoppedst", true},
        {"shorter than seven", "play", true},
        {"empty reply", "", true},
        {"other case", "Playing", true},
    };
    rememberSong();
    startGame();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        model.mode = c.reply;
        takeSent();
        tickStartAndLoopTimer();
        EXPECT_EQ(takeSent(), QStringList{"send: status FILE mode"} + (c.restarts ? kRestart : QStringList{}));
    }
}

// With opens false the model never holds an open song, so both status queries return 263. The
// failed open is not tried again, and a failed status is not taken for a stopped song.
TEST_F(MusicTest, FailedStatusSendsNothingMore)
{
    rememberSong();
    model.opens = false;
    startGame();
    takeSent();
    tickStartAndLoopTimer(2);
    EXPECT_EQ(takeSent(), (QStringList{"send: status FILE mode", "send: status FILE mode"}));
}

TEST_F(MusicTest, PlayAndStopCommands)
{
    rememberSong();
    GameWindow& window = startGame();
    takeSent();

    window.playMusicAction()->trigger();
    EXPECT_TRUE(takeSent().isEmpty()) << "play while checked does nothing";

    window.stopMusicAction()->trigger();
    EXPECT_EQ(takeSent(), QStringList{"execute: Stop FILE"});
    EXPECT_TRUE(window.stopMusicAction()->isChecked());
    EXPECT_FALSE(window.playMusicAction()->isChecked());
    EXPECT_FALSE(window.music().isOn());
    window.stopMusicAction()->trigger();
    tickStartAndLoopTimer(2);
    EXPECT_TRUE(takeSent().isEmpty()) << "stopped: no command, not even the status query";

    // Stop left the song open, so playing again rewinds it and sends no open command.
    window.playMusicAction()->trigger();
    EXPECT_EQ(takeSent(), (QStringList{"send: seek FILE to 0", "send: play FILE"}));
    EXPECT_TRUE(window.playMusicAction()->isChecked());
    EXPECT_FALSE(window.stopMusicAction()->isChecked());
    EXPECT_TRUE(window.music().isOn());
}

TEST_F(MusicTest, CloseStopsAPlayingSongOnly)
{
    for (bool stoppedFirst : {false, true}) {
        SCOPED_TRACE(stoppedFirst);
        fakes.songDevice.sent.clear();
        rememberSong();
        GameWindow& window = startGame();
        if (stoppedFirst)
            window.stopMusicAction()->trigger();
        takeSent();
        EXPECT_TRUE(window.widget().close());
        EXPECT_EQ(takeSent(), stoppedFirst ? QStringList{} : QStringList{"execute: Stop FILE"});
        form.reset();
    }
}

// The stop is refused with 263 because no song ever opened. That brings up one box, and the
// handler still goes on to check the stop item and switch the music off.
TEST_F(MusicTest, OpenFailedStopsShowTheErrorAndHandlersCarryOn)
{
    rememberSong();
    model.opens = false;
    GameWindow& window = startGame();
    window.stopMusicAction()->trigger();
    ASSERT_EQ(fakes.boxes.shown.size(), 1u);
    EXPECT_EQ(fakes.boxes.shown[0].icon, BoxIcon::Stop);
    EXPECT_TRUE(window.stopMusicAction()->isChecked());
    EXPECT_FALSE(window.music().isOn());
}

TEST_F(MusicTest, ChoosingASongReplacesTheOneThatPlays)
{
    rememberSong();
    GameWindow& window = startGame();
    takeSent();
    // This file is never created: a choice goes through without it, whereas a remembered song must
    // exist.
    const QString chosen = programFolder() + QStringLiteral("other tune.mid");
    fakes.fileDialog.answer = chosen;
    window.chooseSongAction()->trigger();

    ASSERT_EQ(fakes.fileDialog.requests.size(), 1u);
    EXPECT_EQ(fakes.fileDialog.requests[0].filterName, QStringLiteral("Midiファイル"));
    EXPECT_EQ(fakes.fileDialog.requests[0].filterPattern, QStringLiteral("*.mid"));
    EXPECT_TRUE(fakes.fileDialog.requests[0].initialFile.isEmpty());
    // Both songs use the alias FILE, so the old one has to be closed before the new one can be
    // opened under it.
    EXPECT_EQ(takeSent(), (QStringList{"execute: stop FILE", "send: close FILE",
                                       QStringLiteral("send: open \"%1\" alias FILE").arg(chosen),
                                       "send: play FILE"}));
    EXPECT_EQ(window.music().song(), chosen);
    EXPECT_TRUE(window.music().isOn());
    EXPECT_TRUE(window.playMusicAction()->isChecked());
    EXPECT_FALSE(window.stopMusicAction()->isChecked());
    EXPECT_TRUE(window.musicMenu()->isEnabled());
    QFile record(dataFile("record.txt"));
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    EXPECT_EQ(record.readAll(), QFile::encodeName(chosen) + "\r\n");

    fakes.fileDialog.answer.reset();
    window.chooseSongAction()->trigger();
    EXPECT_EQ(fakes.fileDialog.requests[1].initialFile, chosen) << "starts at the last choice";
    EXPECT_TRUE(takeSent().isEmpty()) << "a cancelled choice changes nothing";
}

// With no music on, the stop command is left out but the close is still sent. The first close
// finds nothing open and gets 263, and the open follows all the same; the second closes a song
// that was only stopped.
TEST_F(MusicTest, ChoosingAfterStopAndWithNoSongKnown)
{
    GameWindow& window = startGame();
    fakes.fileDialog.answer = songPath;
    window.chooseSongAction()->trigger();
    EXPECT_EQ(takeSent(), (QStringList{"send: close FILE", openCommand(), "send: play FILE"}));
    EXPECT_TRUE(window.playMusicAction()->isEnabled());
    EXPECT_TRUE(window.stopMusicAction()->isEnabled());

    window.stopMusicAction()->trigger();
    takeSent();
    window.chooseSongAction()->trigger();
    EXPECT_EQ(takeSent(), (QStringList{"send: close FILE", openCommand(), "send: play FILE"}));
    EXPECT_TRUE(window.playMusicAction()->isChecked());
    EXPECT_FALSE(window.stopMusicAction()->isChecked());
    EXPECT_TRUE(window.music().isOn());
}

TEST_F(MusicTest, UnwritableRememberedSongIsReportedAndTheMenuComesBack)
{
    GameWindow& window = startGame();
    // record.txt does not exist yet, and a folder without write permission does not let it be
    // created.
    QFile::setPermissions(programFolder() + "data", QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    fakes.fileDialog.answer = songPath;
    {
        WithoutFileAccessOverride asAPlayer;
        window.chooseSongAction()->trigger();
    }
    QFile::setPermissions(programFolder() + "data",
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_EQ(fakes.boxes.shown.size(), 1u);
    EXPECT_EQ(fakes.boxes.shown[0].text,
              QStringLiteral("ファイル %1 を作成できません.").arg(dataFile("record.txt")));
    EXPECT_TRUE(window.musicMenu()->isEnabled());
    EXPECT_EQ(window.music().song(), songPath);
}

// The first line of record.txt counts as the song if it is not empty and names an existing file.
// CR LF, LF, a NUL or the end of the file ends that line, so a NUL or a line break at the very
// start gives an empty line and no song. None of these cases shows a box.
TEST_F(MusicTest, RememberedSongFileRules)
{
    const QByteArray path = QFile::encodeName(programFolder() + QStringLiteral("my song.mid"));
    const QByteArray deleted = QFile::encodeName(programFolder() + QStringLiteral("gone.mid"));
    const struct {
        const char* name;
        std::optional<QByteArray> file;
        bool remembered;
    } cases[] = {
        {"missing", {}, false},
        {"empty", QByteArray(), false},
        {"begins with a line break", "\r\n" + path + "\r\n", false},
        {"several lines", path + "\r\nsecond line\r\n", true},
        {"LF only", path + "\nrest", true},
        {"no line break", path, true},
        {"NUL first", QByteArray(1, '\0') + path, false},
        {"NUL ends the line", path + QByteArray(1, '\0') + "junk", true},
        {"deleted song", deleted + "\r\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // This also drops the song device hook from SetUp, which the test can spare because it
        // ticks no timer.
        fakes = {};
        removeDataFile(QStringLiteral("record.txt"));
        if (c.file)
            writeDataFile(QStringLiteral("record.txt"), *c.file);
        GameWindow& window = createWindow();
        EXPECT_EQ(window.music().isOn(), c.remembered);
        EXPECT_EQ(window.playMusicAction()->isEnabled(), c.remembered);
        EXPECT_EQ(window.stopMusicAction()->isEnabled(), c.remembered);
        EXPECT_TRUE(fakes.boxes.shown.empty());
        if (c.file) {
            QFile record(dataFile("record.txt"));
            record.open(QIODevice::ReadOnly);
            EXPECT_EQ(record.readAll(), *c.file) << "never rewritten at start-up";
        }
        form.reset();
    }
}

TEST_F(MusicTest, UnreadableRememberedSongIsReported)
{
    rememberSong();
    // Takes away every permission: the file exists but cannot be read, which is reported, whereas
    // a missing file passes in silence.
    QFile::setPermissions(dataFile("record.txt"), QFileDevice::Permissions());
    WithoutFileAccessOverride asAPlayer;
    GameWindow& window = createWindow();
    ASSERT_EQ(fakes.boxes.shown.size(), 1u);
    EXPECT_EQ(fakes.boxes.shown[0].text,
              QStringLiteral("ファイル %1 は開けません.").arg(dataFile("record.txt")));
    EXPECT_FALSE(window.music().isOn());
    EXPECT_FALSE(window.playMusicAction()->isEnabled());
}

TEST_F(MusicTest, SongWhoseNameIsNotUtf8IsRememberedByteForByte)
{
    // The bytes \xe9 and \xff are not valid UTF-8 here, so a plain conversion to text and back
    // would lose them and the recorded path would no longer match the file.
    const QByteArray name = QFile::encodeName(programFolder()) + "caf\xe9 \xff.mid";
    FILE* song = std::fopen(name.constData(), "w");  // by its bytes: Qt's own names would change them
    ASSERT_NE(song, nullptr);
    std::fclose(song);
    GameWindow& window = startGame();
    fakes.fileDialog.answer = pathFromBytes(name);
    window.chooseSongAction()->trigger();
    EXPECT_TRUE(fakes.boxes.shown.empty());
    EXPECT_EQ(contentOf(dataFile("record.txt")), name + "\r\n");

    // The second window knows the song from record.txt alone, which tests the reading side as well
    // as the writing.
    form.reset();
    GameWindow& next = createWindow();
    EXPECT_TRUE(next.music().isOn()) << "the song is found at the next start";
    EXPECT_EQ(bytesOfPath(next.music().song()), name);
}

TEST_F(MusicTest, SongWithALineBreakInItsNamePlaysButIsNotRemembered)
{
    rememberSong();
    // Reading the record stops at the first line break, so this path would come back as one ending
    // in "two".
    const QString broken = programFolder() + QStringLiteral("two\nlines.mid");
    ASSERT_TRUE(writeBytes(broken, "MThd"));
    GameWindow& window = startGame();
    takeSent();
    fakes.fileDialog.answer = broken;
    window.chooseSongAction()->trigger();
    EXPECT_EQ(takeSent(), (QStringList{"execute: stop FILE", "send: close FILE",
                                       QStringLiteral("send: open \"%1\" alias FILE").arg(broken),
                                       "send: play FILE"}));
    EXPECT_TRUE(window.music().isOn());
    ASSERT_EQ(fakes.boxes.shown.size(), 1u);
    EXPECT_EQ(fakes.boxes.shown[0].text,
              QStringLiteral("この曲はファイル名に改行を含むため、次回の起動時には再生されません."));
    EXPECT_EQ(fakes.boxes.shown[0].icon, BoxIcon::Stop);
    EXPECT_EQ(contentOf(dataFile("record.txt")), QFile::encodeName(songPath) + "\r\n") << "the old record stays";
    EXPECT_TRUE(window.musicMenu()->isEnabled());
}
