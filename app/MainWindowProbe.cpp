/*
 * Opens the main window's private parts to tests and drives it without waiting for real time. The
 * constructor makes a real MainWindow, which shows itself, and the control accessors hand out the
 * window's own pointers, so a test sees later changes through them. Those pointers belong to the
 * window and must not be used after the probe is gone. The tick methods take the timers' route
 * through dispatch(), while a deal and a session end are called directly.
 */
#include "MainWindowProbe.h"

#include "MainWindow.h"

#include "BitmapButton.h"

MainWindowProbe::MainWindowProbe(const PlatformServices& services)
    : window_(std::make_unique<MainWindow>(services))
{
}

// Defined here because the header just declares MainWindow, and unique_ptr needs the complete type
// to delete it.
MainWindowProbe::~MainWindowProbe() = default;

QMainWindow& MainWindowProbe::widget() const { return *window_; }
FormCanvas* MainWindowProbe::canvas() const { return window_->canvas_; }
const Board& MainWindowProbe::board() const { return window_->board_; }
// A test with a non-const probe gets this overload and can change the board in place, to set up a
// state before dealBoard().
Board& MainWindowProbe::board() { return window_->board_; }
BackgroundMusic& MainWindowProbe::music() const { return window_->music_; }
VersionDialog* MainWindowProbe::versionDialog() const { return window_->versionDialog_; }
QString MainWindowProbe::programFolder() const { return window_->programFolder_; }
int MainWindowProbe::songTimerTicks() const { return window_->songTimerTicks_; }

PictureControl* MainWindowProbe::playfield() const { return window_->playfield_; }
PictureControl* MainWindowProbe::cleanPlayfield() const { return window_->cleanPlayfield_; }
PictureControl* MainWindowProbe::backBuffer() const { return window_->backBuffer_; }
PictureControl* MainWindowProbe::character() const { return window_->character_; }
PictureControl* MainWindowProbe::missileSprite() const { return window_->missileSprite_; }
PictureControl* MainWindowProbe::missileMask() const { return window_->missileMask_; }
PictureControl* MainWindowProbe::explosion() const { return window_->explosion_; }
PictureControl* MainWindowProbe::gameOverPicture() const { return window_->gameOverPicture_; }
PictureControl* MainWindowProbe::bannerSprite() const { return window_->bannerSprite_; }
PictureControl* MainWindowProbe::bannerMask() const { return window_->bannerMask_; }
PictureControl* MainWindowProbe::titlePicture() const { return window_->titlePicture_; }
PictureControl* MainWindowProbe::logo() const { return window_->logo_; }
TextLabel* MainWindowProbe::safeButtonsLeftLabel() const { return window_->safeButtonsLeftLabel_; }
TextLabel* MainWindowProbe::stageLabel() const { return window_->stageLabel_; }
TextLabel* MainWindowProbe::fortuneLabel() const { return window_->fortuneLabel_; }
BitmapButton* MainWindowProbe::numberButton(int index) const { return window_->numberButtons_.at(index); }

std::vector<BitmapButton*> MainWindowProbe::numberButtons() const
{
    // The copy keeps null slots, so position i still stands for button i + 1. It does not follow
    // later deals, so fetch it again after one.
    std::vector<BitmapButton*> buttons;
    for (const auto& button : window_->numberButtons_)
        buttons.push_back(button);
    return buttons;
}
BitmapButton* MainWindowProbe::endOfBoardButton() const { return window_->endOfBoardButton_; }
QAction* MainWindowProbe::gameMenu() const { return window_->gameMenu_; }
QAction* MainWindowProbe::startOverAction() const { return window_->startOverAction_; }
QAction* MainWindowProbe::quitAction() const { return window_->quitAction_; }
QAction* MainWindowProbe::musicMenu() const { return window_->musicMenu_; }
QAction* MainWindowProbe::playMusicAction() const { return window_->playMusicAction_; }
QAction* MainWindowProbe::stopMusicAction() const { return window_->stopMusicAction_; }
QAction* MainWindowProbe::chooseSongAction() const { return window_->chooseSongAction_; }
QAction* MainWindowProbe::aboutAction() const { return window_->aboutAction_; }
const OpenFileRequest& MainWindowProbe::songFileRequest() const { return window_->songFileRequest_; }
QTimer* MainWindowProbe::animationTimer() const { return window_->animationTimer_; }
QTimer* MainWindowProbe::songTimer() const { return window_->songTimer_; }

void MainWindowProbe::tickSongTimer()
{
    // Independent of the QTimer itself, which can still add ticks of its own while events are
    // processed.
    window_->dispatch([this] { window_->onSongTimer(); });
}

void MainWindowProbe::tickAnimation()
{
    // Steps one frame even while the animation timer is stopped.
    window_->dispatch([this] { window_->onAnimationTick(); });
}

void MainWindowProbe::dealBoard()
{
    // The old buttons go before the deal makes new ones, so the two sets do not mix.
    window_->destroyDealtButtons();
    window_->dealBoard();
}

bool MainWindowProbe::sessionMayEnd()
{
    // Not a plain question: it may bring up the save prompt, and a true answer lets the next close
    // pass without asking.
    return window_->sessionMayEnd();
}
