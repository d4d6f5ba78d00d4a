/*
 * Presses number buttons in a running game window and checks what follows: the count of safe
 * buttons left, the missile or clear animation, the sounds asked for, the pictures and the saved
 * stage. Tests deal a chosen stage, press safe or hit buttons, and may tick the animation to its
 * end. A stage deals as many hits as its number among ten buttons, so stage 4 leaves six safe
 * ones.
 */
#include "GameWindowTest.h"

#include "ColouredButton.h"
#include "CaptionLabel.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

namespace {

class PressTest : public GameWindowTest {
protected:
    // Runs the event loop, timers and all, until the condition holds or five
    // seconds have passed; says whether it holds.
    static bool waitUntil(const std::function<bool()>& condition)
    {
        QElapsedTimer waited;
        waited.start();
        while (!condition() && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        // Asks once more after the loop, so a condition met in the last pass counts even when the
        // time is up.
        return condition();
    }
};

} // namespace

TEST_F(PressTest, SafePressHidesAndCountsDown)
{
    GameWindow& window = startGame();
    const int safe = firstIndex(false);
    press(safe);
    EXPECT_FALSE(window.numberButton(safe)->isVisible());
    EXPECT_EQ(window.board().pressCount(), 1);
    EXPECT_EQ(window.board().lastPressed(), safe);
    // Stage 1 starts with nine safe buttons, and one press takes the count to eight.
    EXPECT_EQ(window.safeButtonsLeftLabel()->caption(), QStringLiteral("8"));
    EXPECT_FALSE(window.animationTimer()->isActive());
    EXPECT_TRUE(fakes.effectSounds.played.isEmpty());
}

TEST_F(PressTest, HitStartsTheMissile)
{
    GameWindow& window = startGame();
    dealStage(4);
    const int hit = firstIndex(true);
    press(hit);
    const ColouredButton* button = window.numberButton(hit);
    // A safe button vanishes when pressed, but a hit stays on view, disabled and with its number
    // recoloured.
    EXPECT_TRUE(button->isVisible());
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->fontColor(), QColor(0, 128, 0));
    EXPECT_FALSE(window.gameMenu()->isEnabled());
    EXPECT_TRUE(window.board().isAnimating());
    EXPECT_TRUE(window.animationTimer()->isActive());
    EXPECT_EQ(window.safeButtonsLeftLabel()->caption(), QStringLiteral("6")) << "a hit does not count down";
    EXPECT_EQ(window.board().pressCount(), 1);
    EXPECT_EQ(fakes.effectSounds.played, QStringList{dataFile("missile1.wav")});
}

TEST_F(PressTest, PressesAreRefusedDuringAndAfterAnAnimation)
{
    GameWindow& window = startGame();
    dealStage(5);
    press(firstIndex(true));
    const int safe = firstIndex(false);
    // The first round presses while the missile is still under way and the second after it has
    // ended; the press counts in neither.
    for (bool animationOver : {false, true}) {
        SCOPED_TRACE(animationOver);
        if (animationOver)
            tickAnimationToEnd();
        press(safe);
        EXPECT_EQ(window.board().pressCount(), 1);
        EXPECT_TRUE(window.numberButton(safe)->isVisible());
        EXPECT_EQ(window.safeButtonsLeftLabel()->caption(), QStringLiteral("5"));
    }
}

TEST_F(PressTest, LastSafePressClearsTheStage)
{
    GameWindow& window = startGame();
    dealStage(8);
    pressAllSafe();
    EXPECT_EQ(window.safeButtonsLeftLabel()->caption(), QStringLiteral("0"));
    EXPECT_TRUE(window.board().isCleared());
    EXPECT_TRUE(window.board().isAnimating());
    EXPECT_FALSE(window.gameMenu()->isEnabled());
    EXPECT_TRUE(window.animationTimer()->isActive());
    EXPECT_EQ(fakes.effectSounds.played, QStringList{dataFile("bell03.wav")});
    // Clearing leaves the hits standing, so exactly the safe buttons are gone.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(window.numberButton(i)->isVisible(), bool(window.board().isHit(i)));
}

TEST_F(PressTest, FinalClearSwapsThePicturesAndDeletesTheSavedStage)
{
    GameWindow& window = startGame();
    // Written after the start, so that no resume prompt appears, and needed so that the deletion
    // checked below has something to delete.
    writeDataFile(QStringLiteral("record.dat"), QByteArray("\x09\0\0\0", 4));
    dealStage(9);
    pressAllSafe();
    EXPECT_EQ(fakes.effectSounds.played, QStringList{dataFile("bellpeal.wav")});
    EXPECT_EQ(window.landscape()->picture().size(), QSize(506, 468));
    EXPECT_EQ(window.cleanLandscape()->picture().size(), QSize(506, 468));
    EXPECT_EQ(window.backBuffer()->width(), 506);
    EXPECT_FALSE(window.backBuffer()->hasPicture()) << "the back buffer is made anew at the new size";
    EXPECT_EQ(window.bannerSprite()->width(), 465);
    EXPECT_EQ(window.bannerMask()->width(), 465);
    for (const auto& button : window.numberButtons())
        EXPECT_FALSE(button->isVisible());
    EXPECT_FALSE(QFile::exists(dataFile("record.dat")));
    EXPECT_TRUE(window.animationTimer()->isActive());
    EXPECT_TRUE(fakes.boxes.shown.empty());
}

// The clear is the board's: a picture that cannot be read is reported once,
// and the banner still slides to the board's end.
TEST_F(PressTest, FinalClearWithAMissingPlayfieldIsReportedOnceAndGoesOn)
{
    GameWindow& window = startGame();
    // Removed once the window is up, so the failure comes at the final clear and not at the start.
    removeDataFile(QStringLiteral("Haikei2.bmp"));
    writeDataFile(QStringLiteral("record.dat"), QByteArray("\x09\0\0\0", 4));
    dealStage(9);
    pressAllSafe();
    ASSERT_EQ(fakes.boxes.shown.size(), 1u);
    EXPECT_EQ(fakes.boxes.shown[0].text,
              QStringLiteral("ファイル %1 は開けません.").arg(dataFile("Haikei2.bmp")));
    EXPECT_FALSE(QFile::exists(dataFile("record.dat")));
    EXPECT_EQ(tickAnimationToEnd(), 35);
    EXPECT_EQ(fakes.boxes.shown.size(), 1u) << "no box on a tick";
    EXPECT_EQ(window.endOfBoardButton()->text(), QStringLiteral("最初から"));
    // Starting over returns to the first stage and its narrower landscape, 350 wide against 506
    // after a final clear with its picture present.
    window.endOfBoardButton()->click();
    EXPECT_EQ(window.board().stage(), 1);
    EXPECT_EQ(window.landscape()->picture().size(), QSize(350, 468));
    EXPECT_EQ(window.bannerSprite()->width(), 345);
}

// The animation goes on behind the error box; the player who answers it
// late still finds the day's fortune on the board.
TEST_F(PressTest, TheFortuneShowsAfterABoxHeldOpenWhileTheFinalBannerCameToRest)
{
    GameWindow& window = startGame();
    removeDataFile(QStringLiteral("Haikei2.bmp"));
    dealStage(9);
    bool restedWhileOpen = false;
    // Runs while the box is up and keeps the event loop turning, so the animation timer goes on
    // firing until the banner rests. The flag records that this happened before the box was
    // answered.
    fakes.boxes.whileOpen = [&](const MessageBoxRequest&) {
        restedWhileOpen = waitUntil([&] { return window.board().state() == BoardState::FinalCleared; });
    };
    pressAllSafe();
    // Waits for the box, so the test does not count on it having come up by the time
    // pressAllSafe() returns.
    ASSERT_TRUE(waitUntil([&] { return !fakes.boxes.shown.empty() && restedWhileOpen; }))
        << "the box was open while the banner came to rest";
    // Lets work still queued behind the closed box run before the label is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(fakes.boxes.shown.size(), 1u);
    EXPECT_TRUE(window.fortuneLabel()->isVisible());
    EXPECT_EQ(window.fortuneLabel()->caption(), QStringLiteral("今日は大吉！！"));
    EXPECT_EQ(window.endOfBoardButton()->text(), QStringLiteral("最初から"));
    EXPECT_TRUE(window.endOfBoardButton()->isVisible());
}

// The sound is asked for as ever; that it is not there stops nothing.
TEST_F(PressTest, MissingSoundsAreSilentAndTheGameGoesOn)
{
    // The file goes before the window is built, so no earlier load can stand in for it.
    removeDataFile(QStringLiteral("missile1.wav"));
    GameWindow& window = startGame();
    dealStage(3);
    press(firstIndex(true));
    EXPECT_EQ(fakes.effectSounds.played, QStringList{dataFile(QStringLiteral("missile1.wav"))});
    EXPECT_TRUE(window.animationTimer()->isActive());
    EXPECT_TRUE(fakes.boxes.shown.empty());
}
