/*
 * Compares the window's pictures, labels, buttons and menus with tables of expected values, on the
 * title screen and again in play. A table row names a control by a pointer to the GameWindow
 * method that returns it, so one loop checks a whole group. createWindow() gives the window as the
 * title shows it, and two ticks of the start timer take it into play, so title checks must come
 * before those ticks. The last test replaces a data file and creates a second window to see which
 * pixels it uses.
 */
#include "GameWindowTest.h"

#include "ColouredButton.h"
#include "CaptionLabel.h"
#include "ProportionalFit.h"

#include <QAction>
#include <QBuffer>
#include <QCoreApplication>
#include <QFontInfo>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

namespace {

// What one picture must look like. Visibility is checked in both states, the bounds only in play.
struct PictureRow {
    const char* name;
    PictureView (GameWindow::*control)() const;
    QRect bounds;
    bool visibleOnTitle;
    bool visibleInPlay;
};

// Bounds are x, y, width and height. Some reach past the 506 x 414 board view: backBuffer starts
// at 432 and is 350 wide, so it ends at 782. Such a rectangle still has to match, though its
// picture is hidden in both states.
const PictureRow kPictures[] = {
    {"landscape", &GameWindow::landscape, {0, 0, 350, 468}, true, true},
    {"missileSprite", &GameWindow::missileSprite, {144, 8, 58, 100}, false, false},
    {"character", &GameWindow::character, {80, 240, 178, 178}, true, true},
    {"explosion", &GameWindow::explosion, {80, 240, 178, 153}, false, false},
    {"gameOverPicture", &GameWindow::gameOverPicture, {8, 200, 388, 82}, false, false},
    {"bannerSprite", &GameWindow::bannerSprite, {8, 24, 345, 91}, false, false},
    {"titlePicture", &GameWindow::titlePicture, {24, 104, 465, 89}, true, false},
    {"logo", &GameWindow::logo, {264, 336, 241, 41}, true, false},
    {"backBuffer", &GameWindow::backBuffer, {432, 224, 350, 468}, false, false},
    {"missileMask", &GameWindow::missileMask, {224, 8, 58, 100}, false, false},
    {"cleanLandscape", &GameWindow::cleanLandscape, {432, 24, 350, 468}, false, false},
    {"bannerMask", &GameWindow::bannerMask, {200, 136, 345, 91}, false, false},
};

// What one label must look like. There is no column for the title screen because the test expects
// every label to be visible there; fortuneLabel is the one that goes away in play.
struct LabelRow {
    const char* name;
    CaptionLabel* (GameWindow::*control)() const;
    QPoint place;
    QString caption;
    QColor color;
    int pixelSize;
    bool bold;
    bool visibleInPlay;
};

const LabelRow kLabels[] = {
    {"safeButtonsLeftLabel", &GameWindow::safeButtonsLeftLabel, {8, 8}, "9", QColor(255, 255, 255), 64, true, true},
    {"fortuneLabel", &GameWindow::fortuneLabel, {24, 64}, "～今日の運試し～", QColor(255, 255, 0), 27, false, false},
    {"stageLabel", &GameWindow::stageLabel, {296, 8}, "1", QColor(255, 0, 0), 64, true, true},
};

// What one menu entry must be. The caption carries its '&' shortcut mark, and is compared with it.
struct MenuRow {
    const char* name;
    QAction* (GameWindow::*item)() const;
    QString caption;
    bool enabledOnTitle;
    bool enabledInPlay;
};

// The flags are each action's own state, not what the player can reach: startOverAction is enabled
// on the title screen while gameMenu, which holds it, is not. The play and stop items stay
// disabled in both states.
const MenuRow kMenu[] = {
    {"gameMenu", &GameWindow::gameMenu, "ゲーム(&G)", false, true},
    {"startOverAction", &GameWindow::startOverAction, "最初から(&S)", true, true},
    {"quitAction", &GameWindow::quitAction, "終了(&E)", true, true},
    {"musicMenu", &GameWindow::musicMenu, "BGM(&B)", false, true},
    {"playMusicAction", &GameWindow::playMusicAction, "再生(&P)", false, false},
    {"stopMusicAction", &GameWindow::stopMusicAction, "停止(&S)", false, false},
    {"chooseSongAction", &GameWindow::chooseSongAction, "曲の選択(&C)", true, true},
    {"aboutAction", &GameWindow::aboutAction, "バージョン情報(&V)", false, true},
};

class LayoutTest : public GameWindowTest {};

} // namespace

TEST_F(LayoutTest, WindowIsFixedBlackAndCaptioned)
{
    GameWindow& window = createWindow();
    EXPECT_EQ(window.widget().windowTitle(), QStringLiteral("ズモナッパ"));
    EXPECT_EQ(window.boardView()->size(), QSize(506, 414));
    EXPECT_EQ(window.boardView()->palette().color(QPalette::Window), QColor(Qt::black));
    // Equal minimum and maximum sizes are what keep the window from being resized.
    EXPECT_EQ(window.widget().minimumSize(), window.widget().maximumSize());
    EXPECT_FALSE(window.widget().windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window.widget().windowFlags() & Qt::WindowMinimizeButtonHint);
    QCoreApplication::sendPostedEvents();  // the icon comes once the window is painted
    EXPECT_FALSE(window.widget().windowIcon().isNull());
    EXPECT_FALSE(window.widget().testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_TRUE(window.widget().isVisible());
    EXPECT_FALSE(window.animationTimer()->isActive());
    EXPECT_EQ(window.animationTimer()->interval(), 50);
    EXPECT_EQ(window.startAndLoopTimer()->interval(), 1000);
    // The file type shows only in the request the dialog receives, so the song choice is triggered
    // and the fake dialog's record is read. The ASSERT on the size guards the indexing after it.
    window.chooseSongAction()->trigger();
    ASSERT_EQ(fakes.fileDialog.requests.size(), 1u);
    EXPECT_EQ(fakes.fileDialog.requests[0].filterName, QStringLiteral("Midiファイル"));
    EXPECT_EQ(fakes.fileDialog.requests[0].filterPattern, QStringLiteral("*.mid"));
}

TEST_F(LayoutTest, PicturesOnTitleScreenAndInPlay)
{
    GameWindow& window = createWindow();
    for (const PictureRow& row : kPictures) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ((window.*row.control)()->visible(), row.visibleOnTitle);
    }
    // Two ticks end the title screen. From here the second visibility column applies.
    tickStartAndLoopTimer(2);
    for (const PictureRow& row : kPictures) {
        SCOPED_TRACE(row.name);
        const PictureView control = (window.*row.control)();
        EXPECT_EQ(control->bounds(), row.bounds);
        EXPECT_EQ(control->visible(), row.visibleInPlay);
    }
    // cleanLandscape is hidden yet must hold a picture, while backBuffer must hold none.
    EXPECT_TRUE(window.cleanLandscape()->hasPicture());
    EXPECT_FALSE(window.backBuffer()->hasPicture());
}

TEST_F(LayoutTest, LabelsOnTitleScreenAndInPlay)
{
    GameWindow& window = createWindow();
    for (const LabelRow& row : kLabels) {
        SCOPED_TRACE(row.name);
        const CaptionLabel* label = (window.*row.control)();
        EXPECT_EQ(label->pos(), row.place);
        EXPECT_EQ(label->caption(), row.caption);
        EXPECT_EQ(label->colour(), row.color);
        EXPECT_EQ(label->font().pixelSize(), row.pixelSize);
        EXPECT_EQ(label->font().bold(), row.bold);
        // This is the family the font asks for, which stays the same whether or not such a font is
        // installed.
        EXPECT_EQ(label->font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
        EXPECT_TRUE(label->isVisible());
    }
    tickStartAndLoopTimer(2);
    for (const LabelRow& row : kLabels) {
        SCOPED_TRACE(row.name);
        // Only visibility is checked again; the captions and fonts were compared before the ticks.
        EXPECT_EQ((window.*row.control)()->isVisible(), row.visibleInPlay);
    }
}

TEST_F(LayoutTest, LayoutFontMapsToAJapaneseFont)
{
    GameWindow& window = createWindow();
    // QFontInfo tells which font is really used for the one requested, so this fails where the
    // requested name resolves to a family whose name doesn't start with IPA.
    const QString family = QFontInfo(window.fortuneLabel()->font()).family();
    EXPECT_TRUE(family.startsWith(QStringLiteral("IPA"))) << family.toStdString();
}

TEST_F(LayoutTest, ButtonsOfTheLayout)
{
    GameWindow& window = createWindow();
    EXPECT_EQ(window.numberButton(0)->geometry(), QRect(355, 16, 45, 45));
    EXPECT_EQ(window.numberButton(0)->text(), QStringLiteral("1"));
    EXPECT_EQ(window.numberButton(0)->fontColor(), QColor(0, 128, 0));
    EXPECT_EQ(window.numberButton(0)->font().pixelSize(), 32);
    EXPECT_TRUE(window.numberButton(0)->font().bold());
    EXPECT_FALSE(window.numberButton(0)->isVisible()) << "hidden on the title screen";

    EXPECT_EQ(window.endOfBoardButton()->geometry(), QRect(384, 304, 81, 33));
    EXPECT_EQ(window.endOfBoardButton()->text(), QStringLiteral("もう一度"));
    EXPECT_EQ(window.endOfBoardButton()->fontColor(), QColor(0, 0, 255));
    EXPECT_EQ(window.endOfBoardButton()->font().pixelSize(), 16);
    EXPECT_FALSE(window.endOfBoardButton()->isVisible());
}

TEST_F(LayoutTest, MenuBeforeAndAfterTheStartTick)
{
    GameWindow& window = createWindow();
    const QList<QAction*> bar = window.menuBar()->actions();
    // The sizes are asserted, not just expected, because the code goes on to index the lists, and
    // an index past the end would bring the test program down.
    ASSERT_EQ(bar.size(), 3);
    EXPECT_EQ(bar[0], window.gameMenu());
    EXPECT_EQ(bar[1], window.musicMenu());
    EXPECT_EQ(bar[2], window.aboutAction());
    EXPECT_EQ(window.aboutAction()->menu(), nullptr) << "a command on the bar itself";
    const QList<QAction*> gameItems = window.gameMenu()->menu()->actions();
    const QList<QAction*> musicItems = window.musicMenu()->menu()->actions();
    // Separators are actions too, so two game commands make 3 entries and three music commands
    // make 4.
    ASSERT_EQ(gameItems.size(), 3);
    ASSERT_EQ(musicItems.size(), 4);
    EXPECT_TRUE(gameItems[1]->isSeparator()) << "between start over and quit";
    EXPECT_TRUE(musicItems[2]->isSeparator()) << "between stop and the song choice";
    // The check mark is independent of enabling: the play item is checked here although the table
    // has it disabled.
    EXPECT_TRUE(window.playMusicAction()->isChecked());
    EXPECT_FALSE(window.stopMusicAction()->isChecked());

    for (const MenuRow& row : kMenu) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ((window.*row.item)()->text(), row.caption);
        EXPECT_EQ((window.*row.item)()->isEnabled(), row.enabledOnTitle);
    }
    tickStartAndLoopTimer(2);
    for (const MenuRow& row : kMenu) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ((window.*row.item)()->isEnabled(), row.enabledInPlay);
    }
}

TEST_F(LayoutTest, PicturesOfTheLayoutHaveTheirSizes)
{
    GameWindow& window = createWindow();
    EXPECT_EQ(window.titlePicture()->picture().size(), QSize(465, 74));
    EXPECT_EQ(window.logo()->picture().size(), QSize(368, 56));
    // The title's box is 465 x 89 and its picture 465 x 74, so the width already fits at full
    // scale. The 15 spare rows stay below, as the top remains at 104.
    EXPECT_EQ(proportionalFit(window.titlePicture()->bounds(), {465, 74}),
              QRect(24, 104, 465, 74));
    // The width limits the scale: 241 / 368 is about 0.65, less than 41 / 56, about 0.73. The
    // height is then 56 * 241 / 368 = 36.67, which is expected rounded down to 36.
    EXPECT_EQ(proportionalFit(window.logo()->bounds(), {368, 56}),
              QRect(264, 336, 241, 36));
}

// The data folder's landscape, as built, is the very picture the title shows:
// the title's pixels serve both, no copy is kept. A landscape of the player's
// own is its own picture, and every frame is composed on it.
TEST_F(LayoutTest, TheTitlesLandscapeServesWhenTheDataFolderHoldsItsPixels)
{
    {
        SCOPED_TRACE("as built");
        GameWindow& window = createWindow();
        // Equal addresses prove that both images share one buffer, where equal pixels would also
        // pass for a copy. constBits() matters: bits() on a shared QImage detaches it and makes
        // the copy this test rules out.
        EXPECT_EQ(window.cleanLandscape()->picture().constBits(), window.landscape()->picture().constBits());
    }
    // Destroys the first window before the second is made. The reference to it ended with the
    // block above, so nothing uses it afterwards.
    form.reset();
    {
        SCOPED_TRACE("a landscape of the player's own");
        // As large as the landscape's bounds in the table. With 8 bits per channel the BMP keeps
        // the colour exactly, so the pixel can be compared for equality below.
        QImage own(350, 468, QImage::Format_RGB888);
        own.fill(qRgb(10, 200, 30));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // The format has to be named, since a buffer has no file suffix to tell it by.
        ASSERT_TRUE(own.save(&buffer, "BMP"));
        // Written before createWindow(), so that the new window finds it in the data folder.
        writeDataFile(QStringLiteral("Haikei.bmp"), bytes);
        GameWindow& window = createWindow();
        EXPECT_NE(window.cleanLandscape()->picture().constBits(), window.landscape()->picture().constBits());
        // The picture is one flat colour, so any pixel would do. This check shows that the
        // player's file was read, while the next shows that the title kept its own landscape.
        EXPECT_EQ(window.cleanLandscape()->picture().pixel(100, 100), qRgb(10, 200, 30));
        EXPECT_NE(window.landscape()->picture().pixel(100, 100), qRgb(10, 200, 30)) << "the title's own";
    }
}
