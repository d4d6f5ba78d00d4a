/*
 * The tests follow the window from its creation to the first board, mostly by delivering
 * start-and-loop timer ticks by hand. Creation loads the playfield picture and reports a bad one
 * in a box; the first tick only counts, the second deals the board. Files and the program path
 * must therefore be prepared before the window is made. A few tests let real events or timers run
 * instead, to check what happens between those steps.
 */
#include "GameWindowTest.h"

#include "ColouredButton.h"
#include "DataFolder.h"
#include "CaptionLabel.h"
#include "VersionDialog.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QTimer>

namespace {

class StartUpTest : public GameWindowTest {};

} // namespace

TEST_F(StartUpTest, ProgramFolderEndsInOneSlash)
{
    const DataFolder data(runningProgramPath());
    EXPECT_EQ(data.programFolder(), programFolder());
    EXPECT_FALSE(data.programFolder().endsWith(QStringLiteral("//")));
    EXPECT_EQ(data.dataPath(QStringLiteral("data/Haikei.bmp")), dataFile(QStringLiteral("Haikei.bmp")));
}

TEST_F(StartUpTest, ProgramInTheRootGetsTheRootAsItsFolder)
{
    // Set before windowServices() is called, so that the window is made with this path. The folder
    // is "/" itself, and adding "data/Haikei.bmp" must give one leading slash, not two.
    runningProgram = QStringLiteral("/zumonappa");
    EXPECT_EQ(DataFolder(runningProgramPath()).programFolder(), QStringLiteral("/"));
    form = std::make_unique<GameWindow>(windowServices());
    ASSERT_FALSE(fakes.boxes.shown.empty());
    EXPECT_EQ(fakes.boxes.shown.front().text, QStringLiteral("ファイル /data/Haikei.bmp は開けません."));
}

TEST_F(StartUpTest, TicksCountToThreeAndTheSecondDealsTheBoard)
{
    GameWindow& window = createWindow();
    tickStartAndLoopTimer();
    EXPECT_EQ(window.startAndLoopTimerTicks(), 1);
    // Index 1 is the second button, since indices start at 0.
    EXPECT_FALSE(window.numberButton(1)->isVisible()) << "the first tick only counts";
    EXPECT_TRUE(window.titlePicture()->visible());

    tickStartAndLoopTimer();
    EXPECT_EQ(window.startAndLoopTimerTicks(), 2);
    for (const auto& button : window.numberButtons())
        EXPECT_TRUE(button && button->isVisible());
    EXPECT_EQ(window.board().stage(), 1);
    EXPECT_EQ(window.safeButtonsLeftLabel()->caption(), QStringLiteral("9"));
    EXPECT_EQ(window.stageLabel()->caption(), QStringLiteral("1"));

    // Eight more calls would change nothing either: after two ticks these five bring the counter
    // to 3, where it stays, while the timer goes on serving the song's loop check.
    tickStartAndLoopTimer(5);
    EXPECT_EQ(window.startAndLoopTimerTicks(), 3);
    EXPECT_EQ(fakes.random.reseeds, 1) << "the board is dealt once";
}

// Nothing the title screen does not show is made before it is painted.
// The icon waits for the title screen; the version dialog, for its command.
TEST_F(StartUpTest, TheIconWaitsForTheFirstPaintAndTheVersionDialogForItsCommand)
{
    form = std::make_unique<GameWindow>(windowServices());
    // Events are processed below, and a real tick among them would disturb the count of ticks
    // given by hand.
    form->startAndLoopTimer()->stop();
    EXPECT_TRUE(form->widget().isVisible());
    EXPECT_TRUE(form->widget().windowIcon().isNull());

    // The icon is set only after the window has been painted, so both the paint and the events
    // posted by it have to be delivered before the check.
    QCoreApplication::processEvents();  // the first paint
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(form->widget().windowIcon().isNull());
    tickStartAndLoopTimer(2);  // the board dealt, the dialog may open
    EXPECT_EQ(form->widget().findChild<VersionDialog*>(), nullptr);
    form->whileVersionDialogOpen([](VersionDialog& dialog) { dialog.close(); });
    EXPECT_NE(form->widget().findChild<VersionDialog*>(), nullptr);
}

TEST_F(StartUpTest, MissingPlayfieldIsReportedAndTheGameStillStarts)
{
    // The picture is read during creation, so it has to be missing before createWindow().
    removeDataFile(QStringLiteral("Haikei.bmp"));
    GameWindow& window = createWindow();
    ASSERT_EQ(fakes.boxes.shown.size(), 1u);
    const MessageBoxRequest& box = fakes.boxes.shown.front();
    EXPECT_EQ(box.text, QStringLiteral("ファイル %1 は開けません.").arg(dataFile("Haikei.bmp")));
    EXPECT_EQ(box.caption, QStringLiteral("ズモナッパ"));
    EXPECT_EQ(box.icon, BoxIcon::Stop);
    ASSERT_EQ(box.buttons.size(), 1u);
    EXPECT_EQ(box.buttons.front().button, BoxButton::Ok);
    EXPECT_TRUE(window.widget().isVisible());
    EXPECT_FALSE(window.cleanLandscape()->hasPicture());
    // A missing picture costs only the landscape; the start goes on and deals as usual.
    tickStartAndLoopTimer(2);
    EXPECT_TRUE(window.numberButton(9)->isVisible()) << "a board was dealt";
}

TEST_F(StartUpTest, NotABitmapIsReportedAsSuch)
{
    // The file exists and can be opened, so the failure comes from its contents and brings a
    // different message from the one for a missing file.
    writeDataFile(QStringLiteral("Haikei.bmp"), "GIF89a not a bitmap at all");
    createWindow();
    ASSERT_EQ(fakes.boxes.shown.size(), 1u);
    EXPECT_EQ(fakes.boxes.shown.front().text, QStringLiteral("ビットマップイメージが不正です."));
}

TEST_F(StartUpTest, StartTickDuringACreationBoxWaitsForTheWindowToShow)
{
    removeDataFile(QStringLiteral("Haikei.bmp"));
    bool startedInsideBox = false;
    // The error box of the creation stays open across two real ticks.
    fakes.boxes.whileOpen = [&](const MessageBoxRequest&) {
        fakes.boxes.whileOpen = nullptr;
        QEventLoop box;
        // Long enough for two real ticks, and the second would normally deal the board while the
        // error box is still open.
        QTimer::singleShot(2300, &box, &QEventLoop::quit);
        box.exec();
        // The window is searched for among the top-level widgets because createWindow() has not
        // returned yet, so the test has no reference to it.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            // The buttons are there from the start, hidden until the first board.
            for (ColouredButton* button : widget->findChildren<ColouredButton*>())
                startedInsideBox |= button->isVisible();
        }
    };
    GameWindow& window = createWindow();
    EXPECT_FALSE(startedInsideBox);
    // The start that was held back during the box runs here, from the event loop, without another
    // tick by hand.
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.numberButton(9)->isVisible());
    EXPECT_TRUE(window.numberButton(0)->isVisible()) << "the board keeps button 1 shown";
    EXPECT_FALSE(window.titlePicture()->visible());
}

TEST_F(StartUpTest, CloseBeforeTheStartTickAsksNothingAndStopsNothing)
{
    GameWindow& window = createWindow();
    // A valid record for stage 5, least significant byte first. A start would ask about it, so the
    // empty list of boxes below shows that the close came before any start.
    writeDataFile(QStringLiteral("record.dat"), QByteArray("\x05\0\0\0", 4));
    EXPECT_TRUE(window.widget().close());
    EXPECT_TRUE(fakes.boxes.shown.empty());
    EXPECT_TRUE(fakes.songDevice.sent.isEmpty());
}

TEST_F(StartUpTest, ExitMenuClosesThroughTheCloseQuery)
{
    GameWindow& window = startGame();
    window.quitAction()->trigger();
    EXPECT_FALSE(window.widget().isVisible());
}
