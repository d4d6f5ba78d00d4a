#include "GameWindowTest.h"

#include "BitmapButton.h"
#include "PictureControl.h"
#include "TextLabel.h"

#include <QAction>
#include <QApplication>
#include <QTimer>

namespace {

class StartUpTest : public GameWindowTest {};

} // namespace

TEST_F(StartUpTest, BaseDirIsTheProgramFolderWithOneSlash)
{
    TForm1& window = createWindow();
    EXPECT_EQ(window.state().BaseDir, programFolder());
    EXPECT_FALSE(window.state().BaseDir.endsWith(QStringLiteral("//")));
}

TEST_F(StartUpTest, ProgramInTheRootGetsTheRootAsBaseDir)
{
    form = std::make_unique<TForm1>(fakes.services(QStringLiteral("/zumonappa")));
    EXPECT_EQ(form->state().BaseDir, QStringLiteral("/"));
    ASSERT_FALSE(fakes.boxes.shown.empty());
    EXPECT_EQ(fakes.boxes.shown.front().text, QStringLiteral("ファイル /data/Haikei.bmp は開けません."));
}

TEST_F(StartUpTest, TicksCountToThreeAndTheSecondDealsTheBoard)
{
    TForm1& window = createWindow();
    tickBGM();
    EXPECT_EQ(window.state().StartTicks, 1);
    EXPECT_TRUE(window.state().Buttons.empty()) << "the first tick only counts";
    EXPECT_TRUE(window.ImgTitle->visible());

    tickBGM();
    EXPECT_EQ(window.state().StartTicks, 2);
    ASSERT_EQ(window.state().Buttons.size(), 10u);
    for (const auto& button : window.state().Buttons)
        EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(window.state().Stage, 1);
    EXPECT_EQ(window.Label3->caption(), QStringLiteral("9"));
    EXPECT_EQ(window.Label1->caption(), QStringLiteral("1"));

    tickBGM(5);
    EXPECT_EQ(window.state().StartTicks, 3);
    EXPECT_EQ(fakes.random.reseeds, 1) << "the board is dealt once";
}

TEST_F(StartUpTest, MissingPlayfieldIsReportedAndTheGameStillStarts)
{
    removeDataFile(QStringLiteral("Haikei.bmp"));
    TForm1& window = createWindow();
    ASSERT_EQ(fakes.boxes.shown.size(), 1u);
    const MessageBoxRequest& box = fakes.boxes.shown.front();
    EXPECT_EQ(box.text, QStringLiteral("ファイル %1 は開けません.").arg(dataFile("Haikei.bmp")));
    EXPECT_EQ(box.caption, QStringLiteral("ズモナッパ"));
    EXPECT_EQ(box.icon, BoxIcon::Stop);
    ASSERT_EQ(box.buttons.size(), 1u);
    EXPECT_EQ(box.buttons.front().button, BoxButton::Ok);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.ImgBackG->hasPicture());
    tickBGM(2);
    EXPECT_EQ(window.state().Buttons.size(), 10u);
}

TEST_F(StartUpTest, NotABitmapIsReportedAsSuch)
{
    writeDataFile(QStringLiteral("Haikei.bmp"), "GIF89a not a bitmap at all");
    createWindow();
    ASSERT_EQ(fakes.boxes.shown.size(), 1u);
    EXPECT_EQ(fakes.boxes.shown.front().text, QStringLiteral("ビットマップイメージが不正です."));
}

TEST_F(StartUpTest, StartTickDuringACreationBoxWaitsForTheWindowToShow)
{
    removeDataFile(QStringLiteral("Haikei.bmp"));
    bool startedInsideBox = false;
    // The error box of the creation stays open across two ticks.
    fakes.boxes.whileOpen = [&](const MessageBoxRequest&) {
        fakes.boxes.whileOpen = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* window = qobject_cast<TForm1*>(widget)) {
                window->TimerBGMTimer();
                window->TimerBGMTimer();
                startedInsideBox = !window->state().Buttons.empty();
            }
        }
    };
    TForm1& window = createWindow();
    EXPECT_FALSE(startedInsideBox);
    QCoreApplication::processEvents();
    ASSERT_EQ(window.state().Buttons.size(), 10u);
    EXPECT_TRUE(window.BitBtn0->isVisible()) << "the board keeps button 1 shown";
    EXPECT_FALSE(window.ImgTitle->visible());
}

TEST_F(StartUpTest, CloseBeforeTheStartTickAsksNothingAndStopsNothing)
{
    TForm1& window = createWindow();
    writeDataFile(QStringLiteral("record.dat"), QByteArray("\x05\0\0\0", 4));
    EXPECT_TRUE(window.close());
    EXPECT_TRUE(fakes.boxes.shown.empty());
    EXPECT_TRUE(fakes.songDevice.sent.isEmpty());
}

TEST_F(StartUpTest, ExitMenuClosesThroughTheCloseQuery)
{
    TForm1& window = startGame();
    window.Exit1->trigger();
    EXPECT_FALSE(window.isVisible());
}
