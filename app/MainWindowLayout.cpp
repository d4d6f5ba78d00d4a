/*
 * Builds the window's controls at fixed pixel positions and connects them to the game's handlers.
 * The constructor makes pictures and labels, buttons, menus and timers in that order, prepares the
 * title screen, then centres and shows the window. Button clicks, menu choices and timer ticks
 * pass through dispatch() on their way to a handler. The menu-bar entries start disabled and the
 * end-of-board button hidden, while the first number button is ready to press.
 */
#include "MainWindow.h"

#include "BitmapButton.h"
#include "BoardKeys.h"
#include "FormCanvas.h"
#include "LayoutFonts.h"
#include "PictureControl.h"
#include "TextLabel.h"
#include "VersionDialog.h"
#include "layout_pictures.h"

#include <QAction>
#include <QGuiApplication>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QSessionManager>
#include <QTimer>

namespace {

constexpr QSize kClientSize(506, 414);
// In milliseconds: 50 gives 20 ticks a second.
constexpr int kAnimationInterval = 50;
constexpr int kSongTimerInterval = 1000;
const QColor kWhite(255, 255, 255);
const QColor kYellow(255, 255, 0);
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kBlue(0, 0, 255);

} // namespace

MainWindow::MainWindow(const PlatformServices& services, QWidget* parent)
    : QMainWindow(parent), services_(services), music_(services.songDevice)
{
    buildLayout();
    connect(qApp, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager& manager) { commitSessionData(manager); });
    // Runs before show(), so the title screen is prepared before the window first appears.
    dispatch([this] { prepareTitleScreen(); });
    centreOnDesktop();
    show();
    versionDialog_ = new VersionDialog(music_, services_.linkOpener, this);
}

MainWindow::~MainWindow() = default;

void MainWindow::buildLayout()
{
    setWindowTitle(kApplicationTitle);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowIcon(QIcon(QPixmap::fromImage(layoutPicture(QStringLiteral("icon")))));
    setFont(layoutFont(12));

    canvas_ = new FormCanvas(Qt::black, this);
    // The fixed canvas and the layout's SetFixedSize together hold the window to this size plus
    // the menu bar and frame.
    canvas_->setFixedSize(kClientSize);
    setCentralWidget(canvas_);

    buildPictures();  // with the labels: they paint in creation order
    buildButtons();
    buildMenu();
    buildTimers();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    describeTitleScreen();
}

void MainWindow::buildPictures()
{
    const PictureOptions plain;
    // The flags are positional, auto-size first and transparent second, so a reordering of
    // PictureOptions would change these settings without a compile error.
    const PictureOptions autoSize{true, false, false};
    const PictureOptions autoSizeTransparent{true, true, false};
    // An empty id leaves the control without a picture: the back buffer and the clean playfield
    // start that way.
    auto picture = [this](const QRect& bounds, const PictureOptions& options, const QString& id,
                          bool visible) {
        auto* control = new PictureControl(*canvas_, bounds, options);
        if (!id.isEmpty())
            control->setPicture(layoutPicture(id));
        control->setVisible(visible);
        return control;
    };

    // Created first so that the later labels and pictures paint over it; moving a line here
    // changes what covers what.
    playfield_ = picture({0, 0, 350, 468}, autoSize, QStringLiteral("P1"), true);
    safeButtonsLeftLabel_ = new TextLabel(*canvas_, {8, 8, 33, 64}, QStringLiteral("9"),
                                          layoutFont(64, true), kWhite, true);
    fortuneLabel_ = new TextLabel(*canvas_, {24, 64, 210, 27}, QStringLiteral("～今日の運試し～"),
                                  layoutFont(27), kYellow);
    // The missile and the banner each have a hidden mask further down with the same bounds size:
    // 58 by 100 for P2 and P3, 345 by 91 for P7 and P8. Change a picture and its mask together, or
    // the cut-out no longer fits.
    missileSprite_ = picture({144, 8, 58, 100}, autoSize, QStringLiteral("P2"), false);
    character_ = picture({80, 240, 178, 178}, autoSizeTransparent, QStringLiteral("P4"), true);
    explosion_ = picture({16, 256, 178, 153}, autoSizeTransparent, QStringLiteral("P5"), false);
    stageLabel_ = new TextLabel(*canvas_, {296, 8, 33, 64}, QStringLiteral("1"), layoutFont(64, true), kRed);
    gameOverPicture_ = picture({8, 200, 388, 82}, autoSizeTransparent, QStringLiteral("P6"), false);
    bannerSprite_ = picture({8, 24, 345, 91}, autoSize, QStringLiteral("P7"), false);
    titlePicture_ = picture({24, 104, 465, 89}, {false, true, true}, QStringLiteral("P9"), true);
    logo_ = picture({264, 336, 241, 41}, {false, false, true}, QStringLiteral("P10"), true);
    backBuffer_ = picture({432, 224, 48, 48}, plain, QString(), false);
    missileMask_ = picture({224, 8, 58, 100}, autoSize, QStringLiteral("P3"), false);
    cleanPlayfield_ = picture({432, 24, 49, 57}, autoSize, QString(), false);
    bannerMask_ = picture({200, 136, 345, 91}, autoSize, QStringLiteral("P8"), false);
}

void MainWindow::buildButtons()
{
    firstNumberButton_ = new BitmapButton(canvas_);
    firstNumberButton_->setGeometry(355, 16, 45, 45);
    firstNumberButton_->setText(QStringLiteral("1"));
    firstNumberButton_->setFont(layoutFont(32, true));
    firstNumberButton_->setFontColor(kGreen);
    // Indexes count from 0 and captions from 1: button "1" has key 0, slot 0 and handler argument
    // 0.
    firstNumberButton_->addPressKey(numberKey(0));
    connect(firstNumberButton_, &QPushButton::clicked, this,
            [this] { dispatch([this] { onNumberButtonClicked(0); }); });
    // Fills the table to its full length with null, so an index below kButtonCount is valid before
    // a deal. Code that walks the table must expect null entries.
    numberButtons_.assign(Board::kButtonCount, nullptr);
    numberButtons_[0] = firstNumberButton_;

    endOfBoardButton_ = new BitmapButton(canvas_);
    endOfBoardButton_->setGeometry(384, 304, 81, 33);
    endOfBoardButton_->setText(QStringLiteral("もう一度"));
    endOfBoardButton_->setFont(layoutFont(16, true));
    endOfBoardButton_->setFontColor(kBlue);
    endOfBoardButton_->hide();
    for (const QKeySequence& key : endOfBoardKeys())
        endOfBoardButton_->addPressKey(key);
    setTabOrder(firstNumberButton_, endOfBoardButton_);
    connect(endOfBoardButton_, &QPushButton::clicked, this,
            [this] { dispatch([this] { onEndOfBoardButtonClicked(); }); });
}

void MainWindow::buildMenu()
{
    // Wraps a member handler so that a menu choice runs inside dispatch(), as clicks and ticks do.
    // The handler is captured by value because bind has returned by the time the action fires.
    auto bind = [this](QAction* action, void (MainWindow::*handler)()) {
        connect(action, &QAction::triggered, this,
                [this, handler] { dispatch([this, handler] { (this->*handler)(); }); });
    };

    QMenu* game = menuBar()->addMenu(QStringLiteral("ゲーム(&G)"));
    gameMenu_ = game->menuAction();
    startOverAction_ = game->addAction(QStringLiteral("最初から(&S)"));
    game->addSeparator();
    quitAction_ = game->addAction(QStringLiteral("終了(&E)"));
    bind(startOverAction_, &MainWindow::startOver);
    bind(quitAction_, &MainWindow::quit);

    QMenu* music = menuBar()->addMenu(QStringLiteral("BGM(&B)"));
    musicMenu_ = music->menuAction();
    playMusicAction_ = music->addAction(QStringLiteral("再生(&P)"));
    stopMusicAction_ = music->addAction(QStringLiteral("停止(&S)"));
    music->addSeparator();
    chooseSongAction_ = music->addAction(QStringLiteral("曲の選択(&C)"));
    playMusicAction_->setCheckable(true);
    stopMusicAction_->setCheckable(true);
    showMusicChoice();
    bind(playMusicAction_, &MainWindow::playMusic);
    bind(stopMusicAction_, &MainWindow::stopMusic);
    bind(chooseSongAction_, &MainWindow::chooseSong);

    aboutAction_ = menuBar()->addAction(QStringLiteral("バージョン情報(&V)"));
    bind(aboutAction_, &MainWindow::showVersionDialog);

    // The menu waits for the first board.
    gameMenu_->setEnabled(false);
    musicMenu_->setEnabled(false);
    aboutAction_->setEnabled(false);

    songFileRequest_.filterName = QStringLiteral("Midiファイル");
    songFileRequest_.filterPattern = QStringLiteral("*.mid");
}

// The song timer runs from here on; the animation timer is set up but not started.
void MainWindow::buildTimers()
{
    animationTimer_ = new QTimer(this);
    animationTimer_->setInterval(kAnimationInterval);
    // Qt's default coarse timer may be off by about 5 percent, 2.5 ms in 50; the precise type
    // keeps the animation even.
    animationTimer_->setTimerType(Qt::PreciseTimer);
    connect(animationTimer_, &QTimer::timeout, this, [this] { dispatch([this] { onAnimationTick(); }); });

    songTimer_ = new QTimer(this);
    songTimer_->setInterval(kSongTimerInterval);
    connect(songTimer_, &QTimer::timeout, this, [this] { dispatch([this] { onSongTimer(); }); });
    songTimer_->start();
}

void MainWindow::centreOnDesktop()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    adjustSize();
    const QRect desktop = screen->geometry();
    const QSize outer = frameGeometry().size();
    // On a screen 480 wide, a 506 wide window would get x = -13; max() lifts it to 0, so the left
    // edge stays on screen.
    move(std::max(0, (desktop.width() - outer.width()) / 2),
         std::max(0, (desktop.height() - outer.height()) / 2));
}
