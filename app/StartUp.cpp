#include "MainWindow.h"

#include "BitmapButton.h"
#include "DataFiles.h"
#include "PictureControl.h"
#include "TextLabel.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QSessionManager>
#include <QTimer>

namespace {

constexpr int kStartTick = 2;
constexpr int kTickCountCap = 3;

// The program's folder with exactly one trailing "/", the root itself for a
// program in the root.
QString folderOf(const QString& programFilePath)
{
    return programFilePath.left(programFilePath.lastIndexOf(u'/') + 1);
}

} // namespace

void MainWindow::prepareTitleScreen()
{
    setAttribute(Qt::WA_InputMethodEnabled, false);
    programFolder_ = folderOf(services_.programFilePath);
    backBuffer_->setWidth(playfield_->width());
    backBuffer_->setHeight(playfield_->height());
    loadDataPicture(cleanPlayfield_, kPlayfieldPicture);
}

void MainWindow::onFirstShow()
{
    music_.loadRemembered(recordPath(kRememberedSongRecord));
    showMusicChoice();
    firstNumberButton_->hide();
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (shown_)
        return;
    dispatch([this] { onFirstShow(); });
    shown_ = true;
    // A start tick that came while creation was still waiting on a box runs now.
    if (startPending_)
        QTimer::singleShot(0, this, [this] { runStartSequence(); });
}

// The start sequence runs after this handler has returned, so the timer goes
// on ticking, and the song on looping, while its prompts wait for the player.
void MainWindow::onSongTimer()
{
    if (songTimerTicks_ < kTickCountCap) {
        ++songTimerTicks_;
        if (songTimerTicks_ == kStartTick) {
            if (shown_) {
                QTimer::singleShot(0, this, [this] {
                    dispatch([this] {
                        runStartSequence();
                        music_.keepLooping();
                    });
                });
            } else {
                startPending_ = true;
            }
            return;
        }
    }
    music_.keepLooping();
}

void MainWindow::runStartSequence()
{
    startPending_ = false;
    if (music_.isOn()) {
        QCoreApplication::processEvents();
        music_.start();
    }
    // A saved stage that cannot be read must not leave the run without a board.
    dispatch([this] { resumeSavedStage(); });
    dealBoard();
    for (const auto& button : numberButtons_)
        button->setVisible(true);
    fortuneLabel_->setVisible(false);
    titlePicture_->setVisible(false);
    logo_->setVisible(false);
    gameMenu_->setEnabled(true);
    musicMenu_->setEnabled(true);
    aboutAction_->setEnabled(true);
}

void MainWindow::quit()
{
    close();
}

// A save that failed keeps the window open, like a refused close.
bool MainWindow::closeQueryAllows()
{
    bool mayClose = true;
    bool queryFinished = false;
    dispatch([&] {
        askToSaveAtClose(mayClose);
        queryFinished = true;
    });
    return queryFinished && mayClose;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!sessionSaved_ && !closeQueryAllows()) {
        event->ignore();
        return;
    }
    dispatch([this] { onClosed(); });
    event->accept();
}

void MainWindow::onClosed()
{
    music_.stopAtExit();
}

bool MainWindow::sessionMayEnd()
{
    sessionSaved_ = closeQueryAllows();
    return sessionSaved_;
}

// At logout the save prompt can still come up, and Cancel asks the session to
// stay, where the session manager allows that.
void MainWindow::commitSessionData(QSessionManager& manager)
{
    if (!manager.allowsInteraction())
        return;
    const bool mayEnd = sessionMayEnd();
    manager.release();
    if (!mayEnd)
        manager.cancel();
}
