/*
 * Assembles the game window and guards its closing. The constructor wires the controller, music,
 * menus, board and start-up together from the services passed in, then shows the window; showEvent
 * hands over to startUp_, which must therefore exist before show is called. Closing the window and
 * ending the desktop session both ask through closeQueryAllows, and sessionSaved_ carries a yes
 * from the session to closeEvent, so the question is not put twice.
 */
#include "MainWindow.h"

#include "AccessibleRole.h"
#include "AfterFirstPaint.h"
#include "AppIdentity.h"
#include "BoardView.h"
#include "DataFiles.h"
#include "EffectSounds.h"
#include "LayoutFonts.h"
#include "MenuAvailability.h"
#include "MusicMenu.h"
#include "RandomSource.h"
#include "StartUp.h"
#include "VersionDialog.h"
#include "layout_pictures.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QSessionManager>
#include <QVBoxLayout>

namespace {

// The dealing generator is reseeded from the clock at every deal.
GameController::FreshDraw freshlySeededDraw(RandomSource& random)
{
    // The outer call reseeds, and the function it returns then draws as often as needed without
    // reseeding. Both hold random by reference, so the source must outlive the game.
    return [&random] {
        random.reseedFromClock();
        return [&random](int n) { return random.draw(n); };
    };
}

} // namespace

// Members are initialised in the order the class declares them, not in the order of this list.
// savedStage_ is built from dataFolder_ and game_ from savedStage_, so the declarations must keep
// that order.
MainWindow::MainWindow(const PlatformServices& services, QWidget* parent)
    : QWidget(parent), services_(services), errors_(services.messageBoxes, kApplicationTitle),
      dataFolder_(services.programFilePath), savedStage_(dataFolder_),
      game_(savedStage_, freshlySeededDraw(services.random)), music_(services.songDevice),
      prompts_(services.messageBoxes)
{
    game_.setObjectName(QStringLiteral("game"));
    // Though a member, it is not deleted twice: it is destroyed before the QWidget base and takes
    // itself off the child list.
    game_.setParent(this);  // found by tests as the window's child
    setWindowTitle(kApplicationTitle);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(layoutFont(12));
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // A screen reader sees the window as the game's frame.
    showToScreenReadersAs("MainWindow", QAccessible::Window);

    menuBar_ = new QMenuBar(this);
    // MenuAvailability and StartUp are handed the menu pointers dereferenced, so buildMenus comes
    // before both.
    buildMenus();
    menus_ = new MenuAvailability(game_, *musicMenu_, *gameMenu_, *aboutAction_, this);
    boardView_ = new BoardView(game_, dataFolder_, errors_, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar_);
    layout->addWidget(boardView_);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // After a menu's command, and any dialog it opened, the keyboard plays on.
    connect(menuBar_, &QMenuBar::triggered, boardView_, &BoardView::takeFocusBack, Qt::QueuedConnection);
    startUp_ = new StartUp(game_, music_, *musicMenu_, prompts_, errors_, this);
    connect(&game_, &GameController::soundStarted, this, [this](GameSound sound) {
        // The path is worked out for each sound, so it follows a program folder moved during play.
        services_.effectSounds.play(dataFolder_.dataPath(soundFileOf(sound)));
    });
    connect(qApp, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager& manager) { commitSessionData(manager); });

    errors_.run([this] { boardView_->pictures().loadCleanLandscape(); });
    centreOnDesktop();
    show();
    // The icon is not seen at once: it waits until the title screen is up.
    // The version dialog is built when it is first opened.
    runAfterFirstPaint(*this,
                       [this] { setWindowIcon(QIcon(QPixmap::fromImage(layoutPicture(LayoutPicture::Icon)))); });
}

MainWindow::~MainWindow() = default;

VersionDialog& MainWindow::versionDialog()
{
    if (!versionDialog_) {
        versionDialog_ = new VersionDialog(music_, services_.linkOpener, this);
        versionDialog_->setObjectName(QStringLiteral("versionDialog"));
    }
    return *versionDialog_;
}

void MainWindow::buildMenus()
{
    QMenu* game = menuBar_->addMenu(QStringLiteral("ゲーム(&G)"));
    gameMenu_ = game->menuAction();
    gameMenu_->setObjectName(QStringLiteral("gameMenu"));
    QAction* startOver = game->addAction(QStringLiteral("最初から(&S)"));
    startOver->setObjectName(QStringLiteral("startOverAction"));
    game->addSeparator();
    QAction* quit = game->addAction(QStringLiteral("終了(&E)"));
    quit->setObjectName(QStringLiteral("quitAction"));
    connect(startOver, &QAction::triggered, &game_, &GameController::startOver);
    // Quitting goes through close, and so through closeEvent and its question.
    connect(quit, &QAction::triggered, this, &QWidget::close);

    musicMenu_ = new MusicMenu(*menuBar_, music_, services_.fileDialog, dataFolder_, errors_);
    musicMenu_->setObjectName(QStringLiteral("musicMenuHandler"));

    aboutAction_ = menuBar_->addAction(QStringLiteral("バージョン情報(&V)"));
    aboutAction_->setObjectName(QStringLiteral("aboutAction"));
    connect(aboutAction_, &QAction::triggered, this, [this] { versionDialog().showPausingMusic(); });
}

void MainWindow::centreOnDesktop()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    adjustSize();
    const QRect desktop = screen->geometry();
    const QSize outer = frameGeometry().size();
    // A desktop 1920 wide and a window 506 wide give x = 707; a window larger than the desktop is
    // held at 0, so its top left corner is not pushed off the screen.
    move(std::max(0, (desktop.width() - outer.width()) / 2), std::max(0, (desktop.height() - outer.height()) / 2));
}

void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    startUp_->windowShown();
}

bool MainWindow::closeQueryAllows()
{
    // Starts as a refusal, so a prompt that fails before answering keeps the window open.
    bool mayClose = false;
    errors_.run([&] { mayClose = prompts_.askToSaveAtClose(game_); });
    return mayClose;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!sessionSaved_ && !closeQueryAllows()) {
        event->ignore();
        return;
    }
    // Reached only when closing is agreed, so a refused close leaves the music alone.
    errors_.run([this] { music_.stopAtExit(); });
    event->accept();
}

bool MainWindow::sessionMayEnd()
{
    // A refusal is stored as well, so the next close asks again.
    sessionSaved_ = closeQueryAllows();
    return sessionSaved_;
}

void MainWindow::commitSessionData(QSessionManager& manager)
{
    // Without leave to interact no question may be shown, so nothing is asked. Otherwise release
    // comes straight after the answer, giving other programs their turn, and a refusal then
    // cancels the logout.
    if (!manager.allowsInteraction())
        return;
    const bool mayEnd = sessionMayEnd();
    manager.release();
    if (!mayEnd)
        manager.cancel();
}
