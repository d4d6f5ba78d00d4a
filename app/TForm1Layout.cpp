/*
 * Builds the main window in code: a canvas of fixed size with pictures, labels and buttons at
 * fixed places, then the menu and the two timers. Signals reach the window's handlers through
 * dispatch, so a failing handler ends in the error box. The constructor builds all of this before
 * FormCreate runs, since the component pointers are null until then, and shows the window last.
 */
#include "TForm1.h"

#include "BitmapButton.h"
#include "FormCanvas.h"
#include "LayoutFonts.h"
#include "LayoutPictures.h"
#include "PictureControl.h"
#include "TextLabel.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QSessionManager>
#include <QTimer>

namespace {

constexpr QSize kClientSize(506, 414);
const QColor kWhite(255, 255, 255);
const QColor kYellow(255, 255, 0);
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kBlue(0, 0, 255);

} // namespace

TForm1::TForm1(const PlatformServices& services, QWidget* parent)
    : QMainWindow(parent), services(services)
{
    buildLayout();
    // With the window as context the connection ends when the window does, so the lambda cannot
    // run on a destroyed one.
    connect(qApp, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager& manager) { commitSessionData(manager); });
    // Run through dispatch, so a failure is reported and the window is still centred and shown.
    dispatch([this] { FormCreate(); });
    centreOnDesktop();
    show();
}

// The canvas and the timers belong to the window through Qt's parent links, so nothing is deleted
// by hand.
TForm1::~TForm1() = default;

void TForm1::buildLayout()
{
    setWindowTitle(kApplicationTitle);
    // CustomizeWindowHint drops the default decorations, so the window has just the ones listed:
    // there is no maximise button, in keeping with the fixed size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowIcon(QIcon(QPixmap::fromImage(layoutPicture(QStringLiteral("icon")))));
    setFont(layoutFont(12));

    canvas_ = new FormCanvas(Qt::black, this);
    canvas_->setFixedSize(kClientSize);
    setCentralWidget(canvas_);

    buildPictures();  // with the labels: they paint in creation order
    buildButtons();
    buildMenu();
    buildTimers();
    // The main window's layout holds it at its size hint, the fixed canvas plus the menu bar, so
    // the player cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TForm1::buildPictures()
{
    const PictureOptions plain;
    const PictureOptions autoSize{true, false, false};
    const PictureOptions autoSizeTransparent{true, true, false};
    // Makes one picture on the canvas. An empty id leaves it without an image, as for BackB and
    // ImgBackG, which start out empty and hidden.
    auto picture = [this](const QRect& bounds, const PictureOptions& options, const QString& id,
                          bool visible) {
        auto* control = new PictureControl(*canvas_, bounds, options);
        if (!id.isEmpty())
            control->setPicture(layoutPicture(id));
        control->setVisible(visible);
        return control;
    };

    // Moving these lines changes what covers what. By the bounds given here ImgBakuhatu (x 16 to
    // 193) overlaps ImgChara (x 80 to 257) and, made later, is painted over it.
    Image1 = picture({0, 0, 350, 468}, autoSize, QStringLiteral("P1"), true);
    Label3 = new TextLabel(*canvas_, {8, 8, 33, 64}, QStringLiteral("9"), layoutFont(64, true),
                           kWhite, true);
    Label5 = new TextLabel(*canvas_, {24, 64, 210, 27}, QStringLiteral("～今日の運試し～"),
                           layoutFont(27), kYellow);
    ImgMisile = picture({144, 8, 58, 100}, autoSize, QStringLiteral("P2"), false);
    ImgChara = picture({80, 240, 178, 178}, autoSizeTransparent, QStringLiteral("P4"), true);
    ImgBakuhatu = picture({16, 256, 178, 153}, autoSizeTransparent, QStringLiteral("P5"), false);
    Label1 = new TextLabel(*canvas_, {296, 8, 33, 64}, QStringLiteral("1"), layoutFont(64, true),
                           kRed);
    ImgGO = picture({8, 200, 388, 82}, autoSizeTransparent, QStringLiteral("P6"), false);
    ImgClear = picture({8, 24, 345, 91}, autoSize, QStringLiteral("P7"), false);
    ImgTitle = picture({24, 104, 465, 89}, {false, true, true}, QStringLiteral("P9"), true);
    ImgRogo = picture({264, 336, 241, 41}, {false, false, true}, QStringLiteral("P10"), true);
    BackB = picture({432, 224, 48, 48}, plain, QString(), false);
    ImgMaskMisile = picture({224, 8, 58, 100}, autoSize, QStringLiteral("P3"), false);
    ImgBackG = picture({432, 24, 49, 57}, autoSize, QString(), false);
    ImgClearMask = picture({200, 136, 345, 91}, autoSize, QStringLiteral("P8"), false);
}

void TForm1::buildButtons()
{
    BitBtn0 = new BitmapButton(canvas_);
    BitBtn0->setGeometry(355, 16, 45, 45);
    BitBtn0->setText(QStringLiteral("1"));
    BitBtn0->setFont(layoutFont(32, true));
    BitBtn0->setFontColor(kGreen);

    BitBtnReset = new BitmapButton(canvas_);
    BitBtnReset->setGeometry(384, 304, 81, 33);
    BitBtnReset->setText(QStringLiteral("もう一度"));
    BitBtnReset->setFont(layoutFont(16, true));
    BitBtnReset->setFontColor(kBlue);
    BitBtnReset->hide();
    setTabOrder(BitBtn0, BitBtnReset);
    // The one click connected here; BitBtn0 gets its look and place but no handler in this method.
    connect(BitBtnReset, &QPushButton::clicked, this, [this] { dispatch([this] { BitBtnResetClick(); }); });
}

void TForm1::buildMenu()
{
    MainMenu1 = menuBar();
    // The inner lambdas copy the member pointer because they outlive this call. They take no
    // argument, so the checked state sent by triggered is dropped.
    auto bind = [this](QAction* action, void (TForm1::*handler)()) {
        connect(action, &QAction::triggered, this, [this, handler] { dispatch([this, handler] { (this->*handler)(); }); });
    };

    QMenu* game = MainMenu1->addMenu(QStringLiteral("ゲーム(&G)"));
    G1 = game->menuAction();
    S2 = game->addAction(QStringLiteral("最初から(&S)"));
    N2 = game->addSeparator();
    Exit1 = game->addAction(QStringLiteral("終了(&E)"));
    bind(S2, &TForm1::S2Click);
    bind(Exit1, &TForm1::Exit1Click);

    QMenu* bgm = MainMenu1->addMenu(QStringLiteral("BGM(&B)"));
    BGM1 = bgm->menuAction();
    P1 = bgm->addAction(QStringLiteral("再生(&P)"));
    S1 = bgm->addAction(QStringLiteral("停止(&S)"));
    N1 = bgm->addSeparator();
    C1 = bgm->addAction(QStringLiteral("曲の選択(&C)"));
    // The check marks are set by the handlers alone, not by the menu's own toggling.
    for (QAction* item : {P1, S1}) {
        item->setCheckable(true);
        // Qt flips a checkable item before it emits triggered, so flipping it again restores the
        // mark: a checked P1 goes to unchecked and back. Slots run in the order they were
        // connected, so this must stay ahead of the bind calls below; the handler then finds the
        // old mark and its own change stands.
        connect(item, &QAction::triggered, item, [item](bool) { item->setChecked(!item->isChecked()); });
    }
    P1->setChecked(true);
    P1->setEnabled(false);
    S1->setEnabled(false);
    bind(P1, &TForm1::P1Click);
    bind(S1, &TForm1::S1Click);
    bind(C1, &TForm1::C1Click);

    About1 = MainMenu1->addAction(QStringLiteral("バージョン情報(&V)"));
    bind(About1, &TForm1::About1Click);

    // With both menus and the version item disabled, nothing on the menu bar can be chosen until
    // they are enabled.
    G1->setEnabled(false);
    BGM1->setEnabled(false);
    About1->setEnabled(false);

    OpenDialog1.filterName = QStringLiteral("Midiファイル");
    OpenDialog1.filterPattern = QStringLiteral("*.mid");
}

void TForm1::buildTimers()
{
    Timer1 = new QTimer(this);
    Timer1->setInterval(50);
    // Qt's default coarse timer may stray by 5 percent, 2.5 ms on this interval; the precise type
    // keeps to the millisecond. The timer is set up here but not started.
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, [this] { dispatch([this] { Timer1Timer(); }); });

    TimerBGM = new QTimer(this);
    TimerBGM->setInterval(1000);
    connect(TimerBGM, &QTimer::timeout, this, [this] { dispatch([this] { TimerBGMTimer(); }); });
    // Runs from here on, before FormCreate. A box shown there runs its own event loop, so ticks
    // can arrive before the window is shown, the case startPending_ stands for.
    TimerBGM->start();
}

void TForm1::centreOnDesktop()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The window is not shown yet, so it has to be given its real size before the frame is
    // measured.
    adjustSize();
    const QRect desktop = screen->geometry();
    const QSize outer = frameGeometry().size();
    // Half of the spare room goes on each side: a frame 506 wide on a screen 1920 wide lands at x
    // = 707. The floor of 0 keeps the top-left corner from going negative when the window is
    // larger than the screen.
    move(std::max(0, (desktop.width() - outer.width()) / 2),
         std::max(0, (desktop.height() - outer.height()) / 2));
}
