#include "MainWindow.h"

#include "DataFiles.h"
#include "VersionDialog.h"

#include <QAction>
#include <QCoreApplication>

void MainWindow::playMusic()
{
    music_.play();
    showMusicChoice();
}

void MainWindow::stopMusic()
{
    music_.stop();
    showMusicChoice();
}

// The check marks follow the music alone, not the menu's own toggling.
void MainWindow::showMusicChoice()
{
    playMusicAction_->setEnabled(music_.hasSong());
    stopMusicAction_->setEnabled(music_.hasSong());
    playMusicAction_->setChecked(music_.playIsChosen());
    stopMusicAction_->setChecked(!music_.playIsChosen());
}

void MainWindow::chooseSong()
{
    const std::optional<QString> chosen = services_.fileDialog.openFile(songFileRequest_);
    if (!chosen)
        return;
    songFileRequest_.initialFile = *chosen;  // the dialog starts there next time
    musicMenu_->setEnabled(false);
    QCoreApplication::processEvents();
    music_.switchTo(*chosen);
    showMusicChoice();
    // The menu comes back even when the song cannot be remembered.
    try {
        music_.remember(recordPathForWriting(kRememberedSongRecord));
    } catch (const AppError&) {
        musicMenu_->setEnabled(true);
        throw;
    }
    musicMenu_->setEnabled(true);
}

void MainWindow::showVersionDialog()
{
    versionDialog_->showPausingMusic();
}
