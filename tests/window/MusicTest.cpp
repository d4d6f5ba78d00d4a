#include "GameWindowTest.h"

#include "FileAccessOverride.h"

#include <QAction>
#include <QFile>
#include <cstring>

namespace {

// Answers the commands as a song device would: status fails until a song is
// open, and reports the mode the test sets.
struct SongDeviceModel {
    bool open = false;
    bool opens = true;  // false: every open fails, as for an unplayable file
    QByteArray mode = "playing";

    unsigned respond(const QString& command, char* reply, unsigned length)
    {
        if (command.startsWith(QStringLiteral("open ")) && opens)
            open = true;
        if (!open)
            return 263;  // not open
        if (command == QStringLiteral("close FILE"))
            open = false;
        if (command.startsWith(QStringLiteral("status")) && reply) {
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
        QFile song(songPath);
        ASSERT_TRUE(song.open(QIODevice::WriteOnly));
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

const QStringList kRestart{"send: seek FILE to 0", "send: play File"};

} // namespace

TEST_F(MusicTest, RememberedSongOpensOnTheStartTickAndLoops)
{
    rememberSong();
    TForm1& window = createWindow();
    EXPECT_TRUE(window.state().BgmOn);
    EXPECT_TRUE(window.P1->isEnabled());
    EXPECT_TRUE(window.S1->isEnabled());

    tickBGM();
    EXPECT_EQ(takeSent(), QStringList{"send: status FILE mode"}) << "nothing is open yet";
    tickBGM();
    EXPECT_EQ(takeSent(), (QStringList{openCommand(), "send: play FILE", "send: status FILE mode"}));

    model.mode = "stopped";
    tickBGM();
    EXPECT_EQ(takeSent(), QStringList{"send: status FILE mode"} + kRestart);
    EXPECT_TRUE(window.P1->isChecked());
}

TEST_F(MusicTest, WithoutASongTheStartSendsNothing)
{
    TForm1& window = startGame();
    tickBGM(3);
    EXPECT_TRUE(fakes.songDevice.sent.isEmpty());
    EXPECT_TRUE(window.BGM1->isEnabled());
    EXPECT_FALSE(window.P1->isEnabled());
    EXPECT_FALSE(window.S1->isEnabled());
    EXPECT_TRUE(window.C1->isEnabled());
}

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
        tickBGM();
        EXPECT_EQ(takeSent(), QStringList{"send: status FILE mode"} + (c.restarts ? kRestart : QStringList{}));
    }
}

TEST_F(MusicTest, FailedStatusSendsNothingMore)
{
    rememberSong();
    model.opens = false;
    startGame();
    takeSent();
    tickBGM(2);
    EXPECT_EQ(takeSent(), (QStringList{"send: status FILE mode", "send: status FILE mode"}));
}

TEST_F(MusicTest, PlayAndStopCommands)
{
    rememberSong();
    TForm1& window = startGame();
    takeSent();

    window.P1->trigger();
    EXPECT_TRUE(takeSent().isEmpty()) << "play while checked does nothing";

    window.S1->trigger();
    EXPECT_EQ(takeSent(), QStringList{"execute: Stop FILE"});
    EXPECT_TRUE(window.S1->isChecked());
    EXPECT_FALSE(window.P1->isChecked());
    EXPECT_FALSE(window.state().BgmOn);
    window.S1->trigger();
    tickBGM(2);
    EXPECT_TRUE(takeSent().isEmpty()) << "stopped: no command, not even the status query";

    window.P1->trigger();
    EXPECT_EQ(takeSent(), (QStringList{"send: seek FILE to 0", "send: play FILE"}));
    EXPECT_TRUE(window.P1->isChecked());
    EXPECT_FALSE(window.S1->isChecked());
    EXPECT_TRUE(window.state().BgmOn);
}

TEST_F(MusicTest, CloseStopsAPlayingSongOnly)
{
    for (bool stoppedFirst : {false, true}) {
        SCOPED_TRACE(stoppedFirst);
        fakes.songDevice.sent.clear();
        rememberSong();
        TForm1& window = startGame();
        if (stoppedFirst)
            window.S1->trigger();
        takeSent();
        EXPECT_TRUE(window.close());
        EXPECT_EQ(takeSent(), stoppedFirst ? QStringList{} : QStringList{"execute: Stop FILE"});
        form.reset();
    }
}

TEST_F(MusicTest, OpenFailedStopsShowTheErrorAndHandlersCarryOn)
{
    rememberSong();
    model.opens = false;
    TForm1& window = startGame();
    window.S1->trigger();
    ASSERT_EQ(fakes.boxes.shown.size(), 1u);
    EXPECT_EQ(fakes.boxes.shown[0].icon, BoxIcon::Stop);
    EXPECT_TRUE(window.S1->isChecked());
    EXPECT_FALSE(window.state().BgmOn);
}

TEST_F(MusicTest, ChoosingASongReplacesTheOneThatPlays)
{
    rememberSong();
    TForm1& window = startGame();
    takeSent();
    const QString chosen = programFolder() + QStringLiteral("other tune.mid");
    fakes.fileDialog.answer = chosen;
    window.C1->trigger();

    ASSERT_EQ(fakes.fileDialog.requests.size(), 1u);
    EXPECT_EQ(fakes.fileDialog.requests[0].filterName, QStringLiteral("Midiファイル"));
    EXPECT_EQ(fakes.fileDialog.requests[0].filterPattern, QStringLiteral("*.mid"));
    EXPECT_TRUE(fakes.fileDialog.requests[0].initialFile.isEmpty());
    EXPECT_EQ(takeSent(), (QStringList{"execute: stop FILE", "send: close FILE",
                                       QStringLiteral("send: open \"%1\" alias FILE").arg(chosen),
                                       "send: play FILE"}));
    EXPECT_EQ(window.state().SongPath, chosen);
    EXPECT_TRUE(window.state().BgmOn);
    EXPECT_TRUE(window.P1->isChecked());
    EXPECT_FALSE(window.S1->isChecked());
    EXPECT_TRUE(window.BGM1->isEnabled());
    QFile record(dataFile("record.txt"));
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    EXPECT_EQ(record.readAll(), QFile::encodeName(chosen) + "\r\n");

    fakes.fileDialog.answer.reset();
    window.C1->trigger();
    EXPECT_EQ(fakes.fileDialog.requests[1].initialFile, chosen) << "starts at the last choice";
    EXPECT_TRUE(takeSent().isEmpty()) << "a cancelled choice changes nothing";
}

TEST_F(MusicTest, ChoosingAfterStopAndWithNoSongKnown)
{
    TForm1& window = startGame();
    fakes.fileDialog.answer = songPath;
    window.C1->trigger();
    EXPECT_EQ(takeSent(), (QStringList{"send: close FILE", openCommand(), "send: play FILE"}));
    EXPECT_TRUE(window.P1->isEnabled());
    EXPECT_TRUE(window.S1->isEnabled());

    window.S1->trigger();
    takeSent();
    window.C1->trigger();
    EXPECT_EQ(takeSent(), (QStringList{"send: close FILE", openCommand(), "send: play FILE"}));
    EXPECT_TRUE(window.P1->isChecked());
    EXPECT_FALSE(window.S1->isChecked());
    EXPECT_TRUE(window.state().BgmOn);
}

TEST_F(MusicTest, UnwritableRememberedSongIsReportedAndTheMenuComesBack)
{
    TForm1& window = startGame();
    QFile::setPermissions(programFolder() + "data", QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    fakes.fileDialog.answer = songPath;
    {
        WithoutFileAccessOverride asAPlayer;
        window.C1->trigger();
    }
    QFile::setPermissions(programFolder() + "data",
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_EQ(fakes.boxes.shown.size(), 1u);
    EXPECT_EQ(fakes.boxes.shown[0].text,
              QStringLiteral("ファイル %1 を作成できません.").arg(dataFile("record.txt")));
    EXPECT_TRUE(window.BGM1->isEnabled());
    EXPECT_EQ(window.state().SongPath, songPath);
}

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
        fakes = {};
        removeDataFile(QStringLiteral("record.txt"));
        if (c.file)
            writeDataFile(QStringLiteral("record.txt"), *c.file);
        TForm1& window = createWindow();
        EXPECT_EQ(window.state().BgmOn, c.remembered);
        EXPECT_EQ(window.P1->isEnabled(), c.remembered);
        EXPECT_EQ(window.S1->isEnabled(), c.remembered);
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
    QFile::setPermissions(dataFile("record.txt"), QFileDevice::Permissions());
    WithoutFileAccessOverride asAPlayer;
    TForm1& window = createWindow();
    ASSERT_EQ(fakes.boxes.shown.size(), 1u);
    EXPECT_EQ(fakes.boxes.shown[0].text,
              QStringLiteral("ファイル %1 は開けません.").arg(dataFile("record.txt")));
    EXPECT_FALSE(window.state().BgmOn);
    EXPECT_FALSE(window.P1->isEnabled());
}
