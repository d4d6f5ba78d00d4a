// Every start of the song from its beginning sounds its first note, whatever
// stopped it before: the version dialog, the player's stop, the song's end.
// The real song device, its output rendered and listened to.
#include "SongWindowTest.h"

#include "TestMedia.h"
#include "VersionDialog.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <functional>

using namespace std::chrono_literals;

namespace {

constexpr int kAudibleLevel = 300;
constexpr qint64 kFramesPerSecond = SoundOutput::kSampleRate;
// The song's first note sounds at once: well before its second, half a second in.
constexpr qint64 kFirstNoteWithin = kFramesPerSecond / 10;

// Two notes, the first at the very start.
MidiSong twoNotes()
{
    return {{0}, {{0.0, 0.4, 60, 0, 110}, {0.5, 0.4, 72, 0, 110}}};
}

void waitWithEvents(int milliseconds)
{
    QEventLoop wait;
    QTimer::singleShot(milliseconds, &wait, &QEventLoop::quit);
    wait.exec();
}

struct Interruption {
    const char* name;
    bool afterItsEnd;  // the song has played to its end, the loop check not yet come
    int pauseMs;       // how long the song stays stopped
    // Stops the song for 'pauseMs' and starts it again from its beginning.
    void (*interrupt)(GameWindow& window, int pauseMs);
};

void PrintTo(const Interruption& interruption, std::ostream* out)
{
    *out << interruption.name;
}

void versionDialog(GameWindow& window, int pauseMs)
{
    window.whileVersionDialogOpen([pauseMs](VersionDialog& dialog) {
        waitWithEvents(pauseMs);
        dialog.close();
    });
}

void stopThenPlay(GameWindow& window, int pauseMs)
{
    window.stopMusicAction()->trigger();
    waitWithEvents(pauseMs);
    window.playMusicAction()->trigger();
}

class SongRestartTest : public SongWindowTest, public testing::WithParamInterface<Interruption> {};

} // namespace

TEST_P(SongRestartTest, AChosenSongStartsAgainOnItsFirstNote)
{
    const QString song = programFolder() + QStringLiteral("chosen.mid");
    ASSERT_TRUE(writeBytes(song, midiFile(twoNotes())));
    startGame();
    fakes.fileDialog.answer = song;
    form->chooseSongAction()->trigger();
    loader.waitUntilIdle();
    const qint64 chosen = capture.frames();
    ASSERT_TRUE(capture.waitForFrames(chosen + kFramesPerSecond / 4, 5s));
    ASSERT_GE(capture.firstLoudFrame(chosen, kAudibleLevel), 0) << "the chosen song was never heard";
    if (GetParam().afterItsEnd) {
        // No events meanwhile: the loop check would start it again.
        ASSERT_TRUE(waitUntil([&] { return !player.isPlaying(); }, 5s)) << "the song never ended";
    } else {
        waitWithEvents(300);  // into its second note
    }

    GetParam().interrupt(*form, GetParam().pauseMs);
    const qint64 started = capture.frames();
    ASSERT_TRUE(capture.waitForFrames(started + kFramesPerSecond, 5s)) << "the song did not start again";
    const qint64 heard = capture.firstLoudFrame(started, kAudibleLevel);
    ASSERT_GE(heard, 0) << "nothing was heard after the start";
    EXPECT_LT(heard - started, kFirstNoteWithin)
        << "first sound " << (heard - started) * 1000 / kFramesPerSecond << " ms after the start";
}

INSTANTIATE_TEST_SUITE_P(Table, SongRestartTest,
                         testing::Values(Interruption{"versionDialogBriefly", false, 200, versionDialog},
                                         Interruption{"versionDialogWhileTheOutputRests", false, 3000, versionDialog},
                                         Interruption{"versionDialogAfterItsEnd", true, 200, versionDialog},
                                         Interruption{"versionDialogAfterItsEndWhileTheOutputRests", true, 3000, versionDialog},
                                         Interruption{"stopThenPlayBriefly", false, 200, stopThenPlay},
                                         Interruption{"stopThenPlayAfterItsEnd", true, 3000, stopThenPlay}),
                         [](const testing::TestParamInfo<Interruption>& info) { return std::string(info.param.name); });
