/*
 * Wraps the real main window and gives tests access to its parts by looking them up on every call,
 * so no pointer is kept that could outlive a widget. Nearly all lookups go through named(), which
 * ties this code to the object names set in the window. Timer steps bypass the timers and call the
 * start-up object or the game controller directly, so a test can advance time with the timers
 * stopped.
 */
#include "GameWindow.h"

#include "CaptionLabel.h"
#include "ColouredButton.h"
#include "GameController.h"
#include "MainWindow.h"
#include "MusicMenu.h"
#include "StartUp.h"
#include "VersionDialog.h"

#include <QAction>
#include <QMenuBar>
#include <QTimer>
#include <stdexcept>

namespace {

// Searches all descendants, not just direct children, and both type and name must match. A renamed
// object trips the assertion with the name that was sought; a build without assertions returns
// null.
template <class T>
T* named(const QObject& parent, const QString& name)
{
    T* found = parent.findChild<T*>(name);
    Q_ASSERT_X(found, "GameWindow", qPrintable(name));
    return found;
}

} // namespace

GameWindow::GameWindow(const PlatformServices& services) : window_(std::make_unique<MainWindow>(services)) {}

// Defined here because the header only declares MainWindow, and unique_ptr needs the complete type
// to delete it.
GameWindow::~GameWindow() = default;

QWidget& GameWindow::widget() const { return *window_; }

QMenuBar* GameWindow::menuBar() const { return window_->findChild<QMenuBar*>(); }

GameController& GameWindow::game() const { return *named<GameController>(*window_, QStringLiteral("game")); }

const Board& GameWindow::board() const { return game().board(); }

const BackgroundMusic& GameWindow::music() const
{
    return named<MusicMenu>(*window_, QStringLiteral("musicMenuHandler"))->music();
}

// Avoids named(), since finding no dialog is a valid answer here.
VersionDialog* GameWindow::versionDialog() const
{
    return window_->findChild<VersionDialog*>(QStringLiteral("versionDialog"));
}

void GameWindow::whileVersionDialogOpen(const std::function<void(VersionDialog&)>& whileOpen) const
{
    // The dialog's modal wait runs the timer; with no dialog opened, it goes unrun.
    bool opened = false;
    // Started before the menu command, because trigger() doesn't return until the modal wait ends.
    // The dialog is looked up only when the timer fires, as it may not exist earlier. The timer is
    // local, so if no dialog opens, it dies with this call and its lambda can't run later on dead
    // references.
    QTimer inTheDialog;
    inTheDialog.setSingleShot(true);
    QObject::connect(&inTheDialog, &QTimer::timeout, [&] {
        opened = true;
        whileOpen(*versionDialog());
    });
    inTheDialog.start(0);
    aboutAction()->trigger();
    if (!opened)
        throw std::logic_error("the version dialog did not open");
}

int GameWindow::startAndLoopTimerTicks() const { return named<StartUp>(*window_, QStringLiteral("startUp"))->ticksCounted(); }

QWidget* GameWindow::boardView() const { return named<QWidget>(*window_, QStringLiteral("boardView")); }

Playfield* GameWindow::playfield() const { return named<Playfield>(*window_, QStringLiteral("playfield")); }

CaptionLabel* GameWindow::safeButtonsLeftLabel() const
{
    return named<CaptionLabel>(*window_, QStringLiteral("safeButtonsLeftLabel"));
}

CaptionLabel* GameWindow::stageLabel() const { return named<CaptionLabel>(*window_, QStringLiteral("stageLabel")); }

CaptionLabel* GameWindow::fortuneLabel() const
{
    return named<CaptionLabel>(*window_, QStringLiteral("fortuneLabel"));
}

// Indices count from 0 and object names from 1: index 0 finds "numberButton1" and index 9
// "numberButton10".
ColouredButton* GameWindow::numberButton(int index) const
{
    return named<ColouredButton>(*window_, QStringLiteral("numberButton%1").arg(index + 1));
}

std::vector<ColouredButton*> GameWindow::numberButtons() const
{
    std::vector<ColouredButton*> buttons;
    for (int i = 0; i < Board::kButtonCount; ++i)
        buttons.push_back(numberButton(i));
    return buttons;
}

ColouredButton* GameWindow::endOfBoardButton() const
{
    return named<ColouredButton>(*window_, QStringLiteral("endOfBoardButton"));
}

QAction* GameWindow::action(const char* name) const { return named<QAction>(*window_, QString::fromLatin1(name)); }
QAction* GameWindow::gameMenu() const { return action("gameMenu"); }
QAction* GameWindow::startOverAction() const { return action("startOverAction"); }
QAction* GameWindow::quitAction() const { return action("quitAction"); }
QAction* GameWindow::musicMenu() const { return action("musicMenu"); }
QAction* GameWindow::playMusicAction() const { return action("playMusicAction"); }
QAction* GameWindow::stopMusicAction() const { return action("stopMusicAction"); }
QAction* GameWindow::chooseSongAction() const { return action("chooseSongAction"); }
QAction* GameWindow::aboutAction() const { return action("aboutAction"); }

// Looked up below the game controller, so the timer must stay among its descendants.
QTimer* GameWindow::animationTimer() const { return named<QTimer>(game(), QStringLiteral("animationTimer")); }

QTimer* GameWindow::startAndLoopTimer() const { return named<QTimer>(*window_, QStringLiteral("startAndLoopTimer")); }

void GameWindow::tickStartAndLoopTimer() { named<StartUp>(*window_, QStringLiteral("startUp"))->tick(); }

void GameWindow::tickAnimation() { game().animationTick(); }

void GameWindow::dealStage(int stage) { game().dealStage(stage); }

bool GameWindow::sessionMayEnd() { return window_->sessionMayEnd(); }
