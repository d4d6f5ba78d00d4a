/*
 * Checks that dealing again, by the end-of-board button or the start-over command, gives a
 * complete board in play. A test brings the board to a loss, a clear or a half-played state,
 * restarts it and hands the expected stage to expectInPlayAt, which compares the board's state
 * with what the window shows. The rest covers the times when a restart must not be possible, and a
 * restart that fails because the playfield picture is gone.
 */
#include "GameWindowTest.h"

#include "ColouredButton.h"
#include "BitmapFile.h"
#include "CaptionLabel.h"

#include <QAction>
#include <QFile>
#include <QPointer>
#include <QTimer>

namespace {

class RestartTest : public GameWindowTest {
protected:
    void expectInPlayAt(int stage)
    {
        const GameWindow& window = *form;
        EXPECT_EQ(form->board().stage(), stage);
        EXPECT_EQ(window.stageLabel()->caption(), QString::number(stage));
        // A board has ten buttons and 10 - stage of them are safe: 5 at stage 5, 1 at stage 9.
        EXPECT_EQ(window.safeButtonsLeftLabel()->caption(), QString::number(10 - stage));
        EXPECT_FALSE(window.endOfBoardButton()->isVisible());
        EXPECT_TRUE(window.character()->visible());
        EXPECT_FALSE(window.gameOverPicture()->visible());
        EXPECT_TRUE(window.gameMenu()->isEnabled());
        EXPECT_FALSE(window.animationTimer()->isActive());
        for (const auto& button : form->numberButtons()) {
            // ASSERT, because the next lines dereference the button. It leaves only this helper;
            // the calling test runs on.
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(button->isVisible());
            EXPECT_TRUE(button->isEnabled());
            EXPECT_EQ(button->fontColor(), QColor(0, 128, 0));
        }
    }
};

} // namespace

TEST_F(RestartTest, EndOfBoardButtonDealsTheStageThatFollows)
{
    // A loss repeats the stage and a clear moves up by one. Stage 9 is here only as a loss, since
    // its clear leads back to stage 1, which the next test covers.
    const struct {
        const char* name;
        int stage;
        bool lose;
        int next;
    } cases[] = {
        {"lost stage 5 again", 5, true, 5},
        {"lost stage 9 again", 9, true, 9},
        {"cleared stage 8 to 9", 8, false, 9},
        {"cleared stage 1 to 2", 1, false, 2},
    };
    startGame();
    // One window serves the whole table, so each restart also has to cope with what the case
    // before it left behind.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.lose ? loseAt(c.stage) : clearAt(c.stage);
        form->endOfBoardButton()->click();
        expectInPlayAt(c.next);
        EXPECT_EQ(form->landscape()->picture().size(), QSize(350, 468));
    }
}

TEST_F(RestartTest, AfterTheFinalClearTheNormalPicturesComeBack)
{
    GameWindow& window = startGame();
    // The final clear puts up its own pictures, so each surface is measured after the restart: one
    // left unrestored would not match the others.
    clearAt(9);
    window.endOfBoardButton()->click();
    expectInPlayAt(1);
    EXPECT_EQ(window.landscape()->picture().size(), QSize(350, 468));
    EXPECT_EQ(window.cleanLandscape()->picture().size(), QSize(350, 468));
    EXPECT_EQ(window.backBuffer()->width(), 350);
    EXPECT_EQ(window.bannerSprite()->picture().size(), QSize(345, 91));
    EXPECT_EQ(window.bannerMask()->picture().size(), QSize(345, 91));
    EXPECT_FALSE(window.fortuneLabel()->isVisible());
    EXPECT_EQ(window.fortuneLabel()->caption(), QStringLiteral("今日は大吉！！"));

    // The next clear slides the normal banner over the normal playfield.
    clearAt(1);
    EXPECT_EQ(window.endOfBoardButton()->text(), QStringLiteral("次へ"));
    // Compared with the file's own picture, since a size check would also pass for a different
    // banner of the same size.
    EXPECT_EQ(window.bannerSprite()->picture(), readBitmapFile(dataFile("clear.bmp")));
}

TEST_F(RestartTest, StartOverDealsStageOneMidBoard)
{
    GameWindow& window = startGame();
    dealStage(7);
    // Stage 7 has 10 - 7 = 3 safe buttons, so after two presses one is left and the board is still
    // in play.
    const std::vector<int> safe = indices(false);
    press(safe[0]);
    press(safe[1]);
    window.startOverAction()->trigger();
    expectInPlayAt(1);
    EXPECT_EQ(window.board().pressCount(), 0);
}

TEST_F(RestartTest, NeitherCommandIsReachableDuringAnAnimation)
{
    GameWindow& window = startGame();
    dealStage(3);
    // A button that is not safe starts the losing animation, which runs on only when the test
    // ticks it.
    press(firstIndex(true));
    EXPECT_FALSE(window.gameMenu()->isEnabled());
    EXPECT_FALSE(window.endOfBoardButton()->isVisible());
    tickAnimationToEnd();
    EXPECT_FALSE(window.gameMenu()->isEnabled()) << "still off while the end-of-board button is up";
}

TEST_F(RestartTest, FailedRestartLeavesTheBoardEndedAndTheNextClickDealsAWholeBoard)
{
    GameWindow& window = startGame();
    loseAt(4);
    // The bytes are kept to be put back later. The lambda's end closes the file before it is
    // removed.
    const QByteArray playfield = [&] {
        QFile file(dataFile("Haikei.bmp"));
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    removeDataFile(QStringLiteral("Haikei.bmp"));
    window.endOfBoardButton()->click();
    ASSERT_EQ(fakes.boxes.shown.size(), 1u);
    // The button has to survive the failure, as the menu is off and the click is the way to try
    // again.
    EXPECT_TRUE(window.endOfBoardButton()->isVisible());
    EXPECT_EQ(window.board().state(), BoardState::Lost) << "no board was dealt";
    EXPECT_FALSE(window.gameMenu()->isEnabled());

    writeDataFile(QStringLiteral("Haikei.bmp"), playfield);
    window.endOfBoardButton()->click();
    // A lost stage 4 is dealt again as 4, so the failed attempt must not have changed the stage.
    expectInPlayAt(4);
}
