// The music alone, without a window: each sequence of actions against the
// exact command strings the song device receives.
#include "BackgroundMusic.h"
#include "FakeServices.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <optional>
#include <gtest/gtest.h>

namespace {

// How the device answers a status command: with a mode, or with an error code and no reply.
enum class Poll { Playing, Stopped, Fails };

// Holds one device and one music object, which the test renews for each case so that no commands
// or state carry over.
struct MusicTable : public ::testing::Test {
    // A song on disk, remembered in a record beside it.
    void rememberASong()
    {
        // Opening for writing creates an empty file, which is enough here because the device is a
        // fake. The temporary QFile closes it at the end of the statement.
        QFile(song).open(QIODevice::WriteOnly);
        QFile record(folder.filePath(QStringLiteral("record.txt")));
        record.open(QIODevice::WriteOnly);
        // The record holds the encoded path and a CR LF line end. It is closed before loading so
        // that the bytes are on disk when loadRemembered() reads them.
        record.write(QFile::encodeName(song) + "\r\n");
        record.close();
        music->loadRemembered(record.fileName());
    }
    void answerPolls(Poll poll)
    {
        // Commands other than status succeed with 0 and leave the reply untouched. The poll is
        // captured by value because the lambda outlives this call.
        device.respond = [poll](const QString& command, char* reply, unsigned length) -> unsigned {
            if (!command.startsWith(QStringLiteral("status")))
                return 0;
            if (poll == Poll::Fails)
                return 263;
            // qstrncpy() stays within the caller's buffer and ends the text with a zero.
            qstrncpy(reply, poll == Poll::Playing ? "playing" : "stopped", length);
            return 0;
        };
    }

    // Declared before song, whose initialiser asks it for a path. The device likewise comes before
    // music, so it is destroyed after the object that was built on it.
    QTemporaryDir folder;
    QString song = folder.filePath(QStringLiteral("tune.mid"));
    RecordingSongDevice device;
    // Empty until a case emplaces it, which lets each case start with a newly built object.
    std::optional<BackgroundMusic> music;
};

} // namespace

// Runs each case's actions on a new music object, then compares the whole list of commands in
// order, so an extra, missing or differently spelt command fails the case.
TEST_F(MusicTable, ActionsAgainstCommandStrings)
{
    using Actions = std::function<void(MusicTable&)>;
    // The commands that start a song from nothing. The path is quoted, and FILE is the alias that
    // later commands use.
    const auto open = [](const QString& song) {
        return QStringList{"send: open \"" + song + "\" alias FILE", "send: play FILE"};
    };
    // The rewind and replay after a song's end or a dialog. Letter case counts in the comparison:
    // this play names File, while a play after stop() names FILE.
    const QStringList restart{"send: seek FILE to 0", "send: play File"};
    const struct {
        const char* name;
        // Whether a song is loaded from a record before the actions. Loading sends nothing by
        // itself, as the last case shows with its empty list.
        bool remembered;
        Poll poll;
        Actions actions;
        // A function rather than a list, because the song's path depends on the temporary folder.
        std::function<QStringList(const MusicTable&)> sent;
        // The expected isOn() afterwards. It follows the player's choice rather than the sound: a
        // dialog's pause and the stop at exit leave it true, while stop() makes it false.
        bool on;
    } cases[] = {
        {"start", true, Poll::Playing, [](MusicTable& t) { t.music->start(); },
         [&](const MusicTable& t) { return open(t.song); }, true},
        {"loop check while playing", true, Poll::Playing, [](MusicTable& t) { t.music->start(), t.music->keepLooping(); },
         [&](const MusicTable& t) { return open(t.song) << "send: status FILE mode"; }, true},
        {"loop check at the end", true, Poll::Stopped, [](MusicTable& t) { t.music->start(), t.music->keepLooping(); },
         [&](const MusicTable& t) { return open(t.song) << "send: status FILE mode" << restart; }, true},
        {"loop check that fails", true, Poll::Fails, [](MusicTable& t) { t.music->start(), t.music->keepLooping(); },
         [&](const MusicTable& t) { return open(t.song) << "send: status FILE mode"; }, true},
        {"no song: nothing at all", false, Poll::Stopped,
         [](MusicTable& t) { t.music->keepLooping(), t.music->pauseForDialog(), t.music->resumeAfterDialog(),
                             t.music->stopAtExit(); },
         [](const MusicTable&) { return QStringList(); }, false},
        {"stop, then play", true, Poll::Playing, [](MusicTable& t) { t.music->start(), t.music->stop(), t.music->play(); },
         [&](const MusicTable& t) { return open(t.song) << "execute: Stop FILE" << "send: seek FILE to 0" << "send: play FILE"; },
         true},
        {"stop twice, play twice", true, Poll::Playing,
         [](MusicTable& t) { t.music->start(), t.music->stop(), t.music->stop(), t.music->play(), t.music->play(); },
         [&](const MusicTable& t) { return open(t.song) << "execute: Stop FILE" << "send: seek FILE to 0" << "send: play FILE"; },
         true},
        {"stopped: no loop check", true, Poll::Stopped, [](MusicTable& t) { t.music->start(), t.music->stop(), t.music->keepLooping(); },
         [&](const MusicTable& t) { return open(t.song) << "execute: Stop FILE"; }, false},
        {"around a dialog", true, Poll::Playing,
         [](MusicTable& t) { t.music->start(), t.music->pauseForDialog(), t.music->keepLooping(), t.music->resumeAfterDialog(); },
         [&](const MusicTable& t) { return open(t.song) << "execute: stop FILE" << restart; }, true},
        {"a dialog while stopped by the player", true, Poll::Playing,
         [](MusicTable& t) { t.music->start(), t.music->stop(), t.music->pauseForDialog(), t.music->resumeAfterDialog(); },
         [&](const MusicTable& t) { return open(t.song) << "execute: Stop FILE"; }, false},
        {"switch songs", true, Poll::Playing, [](MusicTable& t) { t.music->start(), t.music->switchTo("/other.mid"); },
         [&](const MusicTable& t) {
             // The old song is stopped and closed before the next one opens, since both use the
             // alias FILE.
             return open(t.song) << "execute: stop FILE" << "send: close FILE" << open("/other.mid");
         },
         true},
        {"switch songs while stopped", true, Poll::Playing,
         [](MusicTable& t) { t.music->start(), t.music->stop(), t.music->switchTo("/other.mid"); },
         [&](const MusicTable& t) {
             // The one Stop comes from stop() itself; switching a stopped song goes straight to
             // close. The new song plays and turns the music back on.
             return open(t.song) << "execute: Stop FILE" << "send: close FILE" << open("/other.mid");
         },
         true},
        {"exit while playing", true, Poll::Playing, [](MusicTable& t) { t.music->start(), t.music->stopAtExit(); },
         [&](const MusicTable& t) { return open(t.song) << "execute: Stop FILE"; }, true},
        {"exit before the song opened", true, Poll::Playing, [](MusicTable& t) { t.music->stopAtExit(); },
         [](const MusicTable&) { return QStringList(); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the recorded commands and the previous case's answers, so it has to come before
        // answerPolls().
        device = {};
        music.emplace(device);
        if (c.remembered)
            rememberASong();
        answerPolls(c.poll);
        c.actions(*this);
        // Compared after the actions, so the list also covers anything sent while the song was
        // being loaded.
        EXPECT_EQ(device.sent, c.sent(*this));
        EXPECT_EQ(music->isOn(), c.on);
    }
}
