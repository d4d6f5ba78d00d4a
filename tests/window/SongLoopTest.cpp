// The song keeps looping while the start's prompt waits for the player: real
// timer ticks, a real modal wait, the real song device rendered and listened to:
// disk driver.
#include "SongWindowTest.h"

#include "ColouredButton.h"
#include "SavedStageRecord.h"
#include "TestMedia.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

using namespace std::chrono_literals;

namespace {

constexpr int kAudibleLevel = 1000;
constexpr qint64 kFramesPerSecond = SoundOutput::kSampleRate;

// A short loud chord, then near silence until the song ends at 2.5 s.
MidiSong burstThenQuiet()
{
    MidiSong song{{0}, {}};
    for (int key : {60, 64, 67})
        song.notes.push_back({0.0, 0.2, key, 0, 120});
    song.notes.push_back({2.4, 0.1, 40, 0, 1});
    return song;
}

using SongLoopTest = SongWindowTest;

} // namespace

TEST_F(SongLoopTest, SongComesBackWhileTheResumePromptWaits)
{
    ASSERT_TRUE(output.hasDevice());
    const QString song = programFolder() + QStringLiteral("song.mid");
    ASSERT_TRUE(writeBytes(song, midiFile(burstThenQuiet())));
    writeDataFile(QStringLiteral("record.txt"), QFile::encodeName(song) + "\r\n");
    writeDataFile(QStringLiteral("record.dat"), encodeSavedStage(3));

    qint64 promptOpened = -1;
    qint64 promptClosed = -1;
    fakes.boxes.whileOpen = [&](const MessageBoxRequest&) {
        promptOpened = capture.frames();
        QEventLoop playerThinks;
        QTimer::singleShot(6500, &playerThinks, &QEventLoop::quit);
        playerThinks.exec();
        promptClosed = capture.frames();
    };
    fakes.boxes.answers = {BoxButton::Yes};
    form = std::make_unique<GameWindow>(windowServices());  // its start-and-loop timer runs for real

    ASSERT_TRUE(waitUntil(
        [&] {
            QCoreApplication::processEvents();
            return form->numberButton(9)->isVisible();
        },
        20s))
        << "no board was dealt";
    ASSERT_EQ(fakes.boxes.shown.size(), 1u) << "one prompt: the start ran once";
    EXPECT_EQ(form->board().stage(), 3);
    // The first chord has died away long before the song's end.
    const qint64 songEnd = promptOpened + qint64(2.3 * kFramesPerSecond);
    const qint64 heardAgain = capture.firstLoudFrame(songEnd, kAudibleLevel);
    EXPECT_GE(heardAgain, 0) << "the song never came back";
    EXPECT_LT(heardAgain, promptClosed) << "the song came back only after the prompt closed";
}
