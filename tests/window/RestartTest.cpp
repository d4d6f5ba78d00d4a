#include "GameWindowTest.h"

#include "BitmapButton.h"
#include "BitmapFile.h"
#include "PictureControl.h"
#include "TextLabel.h"

#include <QAction>
#include <QFile>
#include <QPointer>
#include <QTimer>

namespace {

class RestartTest : public GameWindowTest {
protected:
    void loseAt(int stage)
    {
        dealStage(stage);
        press(firstIndex(true));
        tickAnimationToEnd();
    }

    void clearAt(int stage)
    {
        dealStage(stage);
        pressAllSafe();
        tickAnimationToEnd();
    }

    void expectInPlayAt(int stage)
    {
        const TForm1& window = *form;
        EXPECT_EQ(form->state().Stage, stage);
        EXPECT_EQ(window.Label1->caption(), QString::number(stage));
        EXPECT_EQ(window.Label3->caption(), QString::number(10 - stage));
        EXPECT_FALSE(window.BitBtnReset->isVisible());
        EXPECT_TRUE(window.ImgChara->visible());
        EXPECT_FALSE(window.ImgGO->visible());
        EXPECT_TRUE(window.G1->isEnabled());
        EXPECT_FALSE(window.Timer1->isActive());
        for (const auto& button : form->state().Buttons) {
            ASSERT_FALSE(button.isNull());
            EXPECT_TRUE(button->isVisible());
            EXPECT_TRUE(button->isEnabled());
            EXPECT_EQ(button->fontColor(), QColor(0, 128, 0));
        }
    }
};

} // namespace

TEST_F(RestartTest, EndOfBoardButtonDealsTheStageThatFollows)
{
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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.lose ? loseAt(c.stage) : clearAt(c.stage);
        const QPointer<BitmapButton> old = form->state().Buttons[5].data();
        form->BitBtnReset->click();
        expectInPlayAt(c.next);
        EXPECT_TRUE(old.isNull()) << "the dealt buttons are new";
        EXPECT_EQ(form->Image1->picture().size(), QSize(350, 468));
    }
}

TEST_F(RestartTest, AfterTheFinalClearTheNormalPicturesComeBack)
{
    TForm1& window = startGame();
    clearAt(9);
    window.BitBtnReset->click();
    expectInPlayAt(1);
    EXPECT_EQ(window.Image1->picture().size(), QSize(350, 468));
    EXPECT_EQ(window.ImgBackG->picture().size(), QSize(350, 468));
    EXPECT_EQ(window.BackB->width(), 350);
    EXPECT_EQ(window.ImgClear->picture().size(), QSize(345, 91));
    EXPECT_EQ(window.ImgClearMask->picture().size(), QSize(345, 91));
    EXPECT_FALSE(window.Label5->visible());
    EXPECT_EQ(window.Label5->caption(), QStringLiteral("今日は大吉！！"));

    // The next clear slides the normal banner over the normal playfield.
    clearAt(1);
    EXPECT_EQ(window.BitBtnReset->text(), QStringLiteral("次へ"));
    EXPECT_EQ(window.ImgClear->picture(), readBitmapFile(dataFile("clear.bmp")));
}

TEST_F(RestartTest, StartOverDealsStageOneMidBoard)
{
    TForm1& window = startGame();
    dealStage(7);
    const std::vector<int> safe = indices(false);
    press(safe[0]);
    press(safe[1]);
    window.S2->trigger();
    expectInPlayAt(1);
    EXPECT_EQ(window.state().PressCount, 0);
}

TEST_F(RestartTest, NeitherCommandIsReachableDuringAnAnimation)
{
    TForm1& window = startGame();
    dealStage(3);
    press(firstIndex(true));
    EXPECT_FALSE(window.G1->isEnabled());
    EXPECT_FALSE(window.BitBtnReset->isVisible());
    tickAnimationToEnd();
    EXPECT_FALSE(window.G1->isEnabled()) << "still off while the end-of-board button is up";
}

TEST_F(RestartTest, FailedRestartLeavesNoDeadButtonAndTheNextClickDealsAWholeBoard)
{
    TForm1& window = startGame();
    loseAt(4);
    const QByteArray playfield = [&] {
        QFile file(dataFile("Haikei.bmp"));
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    removeDataFile(QStringLiteral("Haikei.bmp"));
    window.BitBtnReset->click();
    ASSERT_EQ(fakes.boxes.shown.size(), 1u);
    EXPECT_TRUE(window.BitBtnReset->isVisible());
    for (int i = 1; i < 10; ++i)
        EXPECT_TRUE(window.state().Buttons[i].isNull());

    writeDataFile(QStringLiteral("Haikei.bmp"), playfield);
    window.BitBtnReset->click();
    expectInPlayAt(4);
}
