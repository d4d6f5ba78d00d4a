#include "GameWindowTest.h"

#include "BitmapButton.h"
#include "PictureControl.h"
#include "TextLabel.h"

#include <QAction>
#include <QFile>
#include <QTimer>

namespace {

class PressTest : public GameWindowTest {};

} // namespace

TEST_F(PressTest, SafePressHidesAndCountsDown)
{
    TForm1& window = startGame();
    const int safe = firstIndex(false);
    press(safe);
    EXPECT_FALSE(window.state().Buttons[safe]->isVisible());
    EXPECT_EQ(window.state().PressCount, 1);
    EXPECT_EQ(window.state().LastPressed, safe);
    EXPECT_EQ(window.Label3->caption(), QStringLiteral("8"));
    EXPECT_FALSE(window.Timer1->isActive());
    EXPECT_TRUE(fakes.effectSounds.played.isEmpty());
}

TEST_F(PressTest, HitStartsTheMissile)
{
    TForm1& window = startGame();
    dealStage(4);
    const int hit = firstIndex(true);
    press(hit);
    const BitmapButton* button = window.state().Buttons[hit];
    EXPECT_TRUE(button->isVisible());
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->fontColor(), QColor(0, 128, 0));
    EXPECT_FALSE(window.G1->isEnabled());
    EXPECT_EQ(window.state().MissileY, -70);
    EXPECT_TRUE(window.Timer1->isActive());
    EXPECT_EQ(window.Label3->caption(), QStringLiteral("6")) << "a hit does not count down";
    EXPECT_EQ(window.state().PressCount, 1);
    EXPECT_EQ(fakes.effectSounds.played, QStringList{dataFile("missile1.wav")});
}

TEST_F(PressTest, PressesAreRefusedDuringAndAfterAnAnimation)
{
    TForm1& window = startGame();
    dealStage(5);
    press(firstIndex(true));
    const int safe = firstIndex(false);
    for (bool animationOver : {false, true}) {
        SCOPED_TRACE(animationOver);
        if (animationOver)
            tickAnimationToEnd();
        press(safe);
        EXPECT_EQ(window.state().PressCount, 1);
        EXPECT_TRUE(window.state().Buttons[safe]->isVisible());
        EXPECT_EQ(window.Label3->caption(), QStringLiteral("5"));
    }
}

TEST_F(PressTest, LastSafePressClearsTheStage)
{
    TForm1& window = startGame();
    dealStage(8);
    pressAllSafe();
    EXPECT_EQ(window.Label3->caption(), QStringLiteral("0"));
    EXPECT_TRUE(window.state().Cleared);
    EXPECT_EQ(window.state().BannerY, -80);
    EXPECT_FALSE(window.G1->isEnabled());
    EXPECT_TRUE(window.Timer1->isActive());
    EXPECT_EQ(fakes.effectSounds.played, QStringList{dataFile("bell03.wav")});
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(window.state().Buttons[i]->isVisible(), bool(window.state().Hits[i]));
}

TEST_F(PressTest, FinalClearSwapsThePicturesAndDeletesTheSavedStage)
{
    TForm1& window = startGame();
    writeDataFile(QStringLiteral("record.dat"), QByteArray("\x09\0\0\0", 4));
    dealStage(9);
    pressAllSafe();
    EXPECT_EQ(fakes.effectSounds.played, QStringList{dataFile("bellpeal.wav")});
    EXPECT_EQ(window.Image1->picture().size(), QSize(506, 468));
    EXPECT_EQ(window.ImgBackG->picture().size(), QSize(506, 468));
    EXPECT_EQ(window.BackB->width(), 506);
    EXPECT_FALSE(window.BackB->hasPicture()) << "the back buffer is made anew at the new size";
    EXPECT_EQ(window.ImgClear->width(), 465);
    EXPECT_EQ(window.ImgClearMask->width(), 465);
    for (const auto& button : window.state().Buttons)
        EXPECT_FALSE(button->isVisible());
    EXPECT_FALSE(QFile::exists(dataFile("record.dat")));
    EXPECT_TRUE(window.Timer1->isActive());
    EXPECT_TRUE(fakes.boxes.shown.empty());
}

TEST_F(PressTest, FinalClearStopsAtAMissingPlayfield)
{
    TForm1& window = startGame();
    removeDataFile(QStringLiteral("Haikei2.bmp"));
    writeDataFile(QStringLiteral("record.dat"), QByteArray("\x09\0\0\0", 4));
    dealStage(9);
    pressAllSafe();
    ASSERT_EQ(fakes.boxes.shown.size(), 1u);
    EXPECT_EQ(fakes.boxes.shown[0].text,
              QStringLiteral("ファイル %1 は開けません.").arg(dataFile("Haikei2.bmp")));
    EXPECT_EQ(window.ImgClear->width(), 345) << "later steps do not run";
    EXPECT_TRUE(QFile::exists(dataFile("record.dat")));
    EXPECT_FALSE(window.Timer1->isActive());
}

TEST_F(PressTest, MissingSoundsAreSilentAndTheGameGoesOn)
{
    removeDataFile(QStringLiteral("missile1.wav"));
    TForm1& window = startGame();
    dealStage(3);
    press(firstIndex(true));
    EXPECT_TRUE(window.Timer1->isActive());
    EXPECT_TRUE(fakes.boxes.shown.empty());
}
