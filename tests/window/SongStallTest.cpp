// A remembered song on a stalled disk: every call that names its file waits
// seconds, on whichever thread makes it (stalled_file.c, preloaded). Only the
// music waits; the window answers at once.
#include "SongWindowTest.h"

#include "ReturnsWithin.h"
#include "ScopedEnvironment.h"
#include "TestMedia.h"
#include "audio/FluidSynthPlayer.h"
#include "audio/SoundOutput.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <functional>
#include <optional>

namespace {

constexpr int kStallMs = 3000;
// Far more than any of these takes without the song, far less than one call on it.
constexpr qint64 kAnswerMs = 100;
const char kSongName[] = "stalled song.mid";

qint64 millisecondsTakenBy(const std::function<void()>& action)
{
    QElapsedTimer timer;
    timer.start();
    action();
    QCoreApplication::processEvents();
    return timer.elapsed();
}

class SongStallTest : public SongWindowTest {
protected:
    void openMusicMenu() const
    {
        QMenuBar* bar = form->menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(form->musicMenu()).center());
    }

    void click(QAction* item) const
    {
        QMenu* menu = form->musicMenu()->menu();
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    }

    QByteArray songMode()
    {
        char reply[16] = {};
        return songDevice.mciSendString(QStringLiteral("status FILE mode"), reply, sizeof reply) == 0
                   ? QByteArray(reply)
                   : QByteArray("(failed)");
    }
};

} // namespace

TEST_F(SongStallTest, TheWindowAnswersWhileTheSongIsHeldUp)
{
    const QString song = programFolder() + kSongName;
    ASSERT_TRUE(writeBytes(song, midiFile({{0}, {{0.0, 1.0, 60}}})));
    writeDataFile(QStringLiteral("record.txt"), QFile::encodeName(song) + "\r\n");
    const ScopedEnvironment stallLength("ZUMONAPPA_STALL_MS", QByteArray::number(kStallMs));
    std::optional<ScopedEnvironment> stalled;
    stalled.emplace("ZUMONAPPA_STALLED_NAME", kSongName);

    EXPECT_LT(millisecondsTakenBy([&] { createWindow(); }), kStallMs) << "the start waited for the song";
    EXPECT_TRUE(form->music().isOn()) << "a song on a stalled disk counts as there";
    EXPECT_LT(millisecondsTakenBy([&] { tickStartAndLoopTimer(2); }), kAnswerMs) << "the open waited for the song";
    // The popup's first showing builds it; that is not what is measured.
    openMusicMenu();
    form->musicMenu()->menu()->close();

    for (QAction* item : {form->stopMusicAction(), form->playMusicAction()}) {
        SCOPED_TRACE(item->text().toStdString());
        EXPECT_LT(millisecondsTakenBy([&] { openMusicMenu(); }), kAnswerMs);
        ASSERT_TRUE(form->musicMenu()->menu()->isVisible());
        EXPECT_LT(millisecondsTakenBy([&] { click(item); }), kAnswerMs);
        EXPECT_TRUE(item->isChecked());
    }
    EXPECT_EQ(songMode(), "playing") << "as a song still loading that was asked to play";

    stalled.reset();
    loader.waitUntilIdle();
    EXPECT_EQ(songMode(), "playing") << "the song came in once its disk answered";
    EXPECT_TRUE(fakes.boxes.shown.empty());
}

namespace {

constexpr int kLongStallMs = 8000;
constexpr auto kExitBound = std::chrono::milliseconds(1000);

// The player as the exit finds it: its loader stuck in a call on the stalled
// file. The exit does not wait for the disk.
class StalledExitTest : public testing::Test {
protected:
    QTemporaryDir folder_;
    const ScopedEnvironment stallLength_{"ZUMONAPPA_STALL_MS", QByteArray::number(kLongStallMs)};
    SoundOutput output_{SoundOutput::Sink::RenderedDirectly};
};

TEST_F(StalledExitTest, AStalledSongDoesNotHoldUpTheExit)
{
    const QString song = folder_.filePath(kSongName);
    ASSERT_TRUE(writeBytes(song, midiFile({{0}, {{0.0, 1.0, 60}}})));
    auto player = std::make_unique<FluidSynthPlayer>(output_);
    const ScopedEnvironment stalled("ZUMONAPPA_STALLED_NAME", kSongName);
    EXPECT_LT(millisecondsTakenBy([&] {
                  ASSERT_TRUE(player->open(song));
                  player->play();
              }),
              kAnswerMs);
    QThread::msleep(500);  // the SoundFont is in, the song's read under way
    EXPECT_TRUE(player->isPlaying()) << "as a song still loading that was asked to play";
    returnsWithin(kExitBound, "the player's exit with its song stalled", [&] { player.reset(); });
}

TEST_F(StalledExitTest, AStalledSoundFontHoldsUpNeitherTheCallerNorTheExit)
{
    const char kFontName[] = "stalled font.sf2";
    const ScopedEnvironment font("ZUMONAPPA_SOUNDFONT", QFile::encodeName(folder_.filePath(kFontName)));
    const ScopedEnvironment stalled("ZUMONAPPA_STALLED_NAME", kFontName);
    auto player = std::make_unique<FluidSynthPlayer>(output_);
    const QString song = folder_.filePath("song.mid");
    ASSERT_TRUE(writeBytes(song, midiFile({{0}, {{0.0, 1.0, 60}}})));
    EXPECT_LT(millisecondsTakenBy([&] {
                  player->prepare();
                  EXPECT_TRUE(player->open(song));
                  player->play();
              }),
              kAnswerMs)
        << "the SoundFont was looked up on the caller's thread";
    QThread::msleep(200);
    returnsWithin(kExitBound, "the player's exit with its SoundFont stalled", [&] { player.reset(); });
}

}  // namespace
