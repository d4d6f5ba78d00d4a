#include "GameWindowTest.h"

#include "BitmapButton.h"
#include "FormCanvas.h"
#include "PictureControl.h"
#include "TextLabel.h"

#include <QAction>
#include <QFontInfo>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

namespace {

struct PictureRow {
    const char* name;
    PictureControl* TForm1::*control;
    QRect bounds;
    bool visibleOnTitle;
    bool visibleInPlay;
};

const PictureRow kPictures[] = {
    {"Image1", &TForm1::Image1, {0, 0, 350, 468}, true, true},
    {"ImgMisile", &TForm1::ImgMisile, {144, 8, 58, 100}, false, false},
    {"ImgChara", &TForm1::ImgChara, {80, 240, 178, 178}, true, true},
    {"ImgBakuhatu", &TForm1::ImgBakuhatu, {80, 240, 178, 153}, false, false},
    {"ImgGO", &TForm1::ImgGO, {8, 200, 388, 82}, false, false},
    {"ImgClear", &TForm1::ImgClear, {8, 24, 345, 91}, false, false},
    {"ImgTitle", &TForm1::ImgTitle, {24, 104, 465, 89}, true, false},
    {"ImgRogo", &TForm1::ImgRogo, {264, 336, 241, 41}, true, false},
    {"BackB", &TForm1::BackB, {432, 224, 350, 468}, false, false},
    {"ImgMaskMisile", &TForm1::ImgMaskMisile, {224, 8, 58, 100}, false, false},
    {"ImgBackG", &TForm1::ImgBackG, {432, 24, 350, 468}, false, false},
    {"ImgClearMask", &TForm1::ImgClearMask, {200, 136, 345, 91}, false, false},
};

struct LabelRow {
    const char* name;
    TextLabel* TForm1::*control;
    QPoint place;
    QString caption;
    QColor color;
    int pixelSize;
    bool bold;
    bool visibleInPlay;
};

const LabelRow kLabels[] = {
    {"Label3", &TForm1::Label3, {8, 8}, "9", QColor(255, 255, 255), 64, true, true},
    {"Label5", &TForm1::Label5, {24, 64}, "～今日の運試し～", QColor(255, 255, 0), 27, false, false},
    {"Label1", &TForm1::Label1, {296, 8}, "1", QColor(255, 0, 0), 64, true, true},
};

struct MenuRow {
    const char* name;
    QAction* TForm1::*item;
    QString caption;
    bool enabledOnTitle;
    bool enabledInPlay;
};

const MenuRow kMenu[] = {
    {"G1", &TForm1::G1, "ゲーム(&G)", false, true},
    {"S2", &TForm1::S2, "最初から(&S)", true, true},
    {"Exit1", &TForm1::Exit1, "終了(&E)", true, true},
    {"BGM1", &TForm1::BGM1, "BGM(&B)", false, true},
    {"P1", &TForm1::P1, "再生(&P)", false, false},
    {"S1", &TForm1::S1, "停止(&S)", false, false},
    {"C1", &TForm1::C1, "曲の選択(&C)", true, true},
    {"About1", &TForm1::About1, "バージョン情報(&V)", false, true},
};

class LayoutTest : public GameWindowTest {};

} // namespace

TEST_F(LayoutTest, WindowIsFixedBlackAndCaptioned)
{
    TForm1& window = createWindow();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("ズモナッパ"));
    EXPECT_EQ(window.canvas()->size(), QSize(506, 414));
    EXPECT_EQ(window.canvas()->palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window.windowIcon().isNull());
    EXPECT_FALSE(window.testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.Timer1->isActive());
    EXPECT_EQ(window.Timer1->interval(), 50);
    EXPECT_EQ(window.TimerBGM->interval(), 1000);
    EXPECT_EQ(window.OpenDialog1.filterName, QStringLiteral("Midiファイル"));
    EXPECT_EQ(window.OpenDialog1.filterPattern, QStringLiteral("*.mid"));
}

TEST_F(LayoutTest, PicturesOnTitleScreenAndInPlay)
{
    TForm1& window = createWindow();
    for (const PictureRow& row : kPictures) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ((window.*row.control)->visible(), row.visibleOnTitle);
    }
    tickBGM(2);
    for (const PictureRow& row : kPictures) {
        SCOPED_TRACE(row.name);
        const PictureControl* control = window.*row.control;
        EXPECT_EQ(control->bounds(), row.bounds);
        EXPECT_EQ(control->visible(), row.visibleInPlay);
    }
    EXPECT_TRUE(window.ImgBackG->hasPicture());
    EXPECT_FALSE(window.BackB->hasPicture());
}

TEST_F(LayoutTest, LabelsOnTitleScreenAndInPlay)
{
    TForm1& window = createWindow();
    for (const LabelRow& row : kLabels) {
        SCOPED_TRACE(row.name);
        const TextLabel* label = window.*row.control;
        EXPECT_EQ(label->bounds().topLeft(), row.place);
        EXPECT_EQ(label->caption(), row.caption);
        EXPECT_EQ(label->color(), row.color);
        EXPECT_EQ(label->font().pixelSize(), row.pixelSize);
        EXPECT_EQ(label->font().bold(), row.bold);
        EXPECT_EQ(label->font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
        EXPECT_TRUE(label->visible());
    }
    tickBGM(2);
    for (const LabelRow& row : kLabels) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ((window.*row.control)->visible(), row.visibleInPlay);
    }
}

TEST_F(LayoutTest, LayoutFontMapsToAJapaneseFont)
{
    TForm1& window = createWindow();
    const QString family = QFontInfo(window.Label5->font()).family();
    EXPECT_TRUE(family.startsWith(QStringLiteral("IPA"))) << family.toStdString();
}

TEST_F(LayoutTest, ButtonsOfTheLayout)
{
    TForm1& window = createWindow();
    EXPECT_EQ(window.BitBtn0->geometry(), QRect(355, 16, 45, 45));
    EXPECT_EQ(window.BitBtn0->text(), QStringLiteral("1"));
    EXPECT_EQ(window.BitBtn0->fontColor(), QColor(0, 128, 0));
    EXPECT_EQ(window.BitBtn0->font().pixelSize(), 32);
    EXPECT_TRUE(window.BitBtn0->font().bold());
    EXPECT_FALSE(window.BitBtn0->isVisible()) << "hidden on the title screen";

    EXPECT_EQ(window.BitBtnReset->geometry(), QRect(384, 304, 81, 33));
    EXPECT_EQ(window.BitBtnReset->text(), QStringLiteral("もう一度"));
    EXPECT_EQ(window.BitBtnReset->fontColor(), QColor(0, 0, 255));
    EXPECT_EQ(window.BitBtnReset->font().pixelSize(), 16);
    EXPECT_FALSE(window.BitBtnReset->isVisible());
}

TEST_F(LayoutTest, MenuBeforeAndAfterTheStartTick)
{
    TForm1& window = createWindow();
    const QList<QAction*> bar = window.menuBar()->actions();
    ASSERT_EQ(bar.size(), 3);
    EXPECT_EQ(bar[0], window.G1);
    EXPECT_EQ(bar[1], window.BGM1);
    EXPECT_EQ(bar[2], window.About1);
    EXPECT_EQ(window.About1->menu(), nullptr) << "a command on the bar itself";
    EXPECT_TRUE(window.N1->isSeparator());
    EXPECT_TRUE(window.N2->isSeparator());
    EXPECT_TRUE(window.P1->isChecked());
    EXPECT_FALSE(window.S1->isChecked());

    for (const MenuRow& row : kMenu) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ((window.*row.item)->text(), row.caption);
        EXPECT_EQ((window.*row.item)->isEnabled(), row.enabledOnTitle);
    }
    tickBGM(2);
    for (const MenuRow& row : kMenu) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ((window.*row.item)->isEnabled(), row.enabledInPlay);
    }
}

TEST_F(LayoutTest, PicturesOfTheLayoutHaveTheirSizes)
{
    TForm1& window = createWindow();
    EXPECT_EQ(window.ImgTitle->picture().size(), QSize(465, 74));
    EXPECT_EQ(window.ImgRogo->picture().size(), QSize(368, 56));
    EXPECT_EQ(PictureControl::proportionalRect(window.ImgTitle->bounds(), {465, 74}),
              QRect(24, 104, 465, 74));
    EXPECT_EQ(PictureControl::proportionalRect(window.ImgRogo->bounds(), {368, 56}),
              QRect(264, 336, 241, 36));
}
