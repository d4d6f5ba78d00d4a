/*
 * Builds the BGM menu and turns its clicks into calls on the music. Each handler changes the music
 * first and then has showMusicChoice read the result back into the actions. Handlers run inside
 * the error reporter, so they may throw. Choosing a song also raises a switching flag, whose
 * signal lets other code shut the menu meanwhile.
 */
#include "MusicMenu.h"

#include "BackgroundMusic.h"
#include "DataFiles.h"
#include "DataFolder.h"
#include "ErrorBox.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenuBar>

MusicMenu::MusicMenu(QMenuBar& menuBar, BackgroundMusic& music, FileDialog& fileDialog,
                     const DataFolder& dataFolder, const ErrorReporter& errors)
    : QObject(&menuBar), music_(music), fileDialog_(fileDialog), dataFolder_(dataFolder), errors_(errors)
{
    QMenu* menu = menuBar.addMenu(QStringLiteral("BGM(&B)"));
    menuAction_ = menu->menuAction();
    menuAction_->setObjectName(QStringLiteral("musicMenu"));
    playAction_ = menu->addAction(QStringLiteral("再生(&P)"));
    playAction_->setObjectName(QStringLiteral("playMusicAction"));
    stopAction_ = menu->addAction(QStringLiteral("停止(&S)"));
    stopAction_->setObjectName(QStringLiteral("stopMusicAction"));
    menu->addSeparator();
    QAction* chooseAction = menu->addAction(QStringLiteral("曲の選択(&C)"));
    chooseAction->setObjectName(QStringLiteral("chooseSongAction"));
    playAction_->setCheckable(true);
    stopAction_->setCheckable(true);
    // Needs both actions to exist already, and the music to be constructed, since it reads from
    // it.
    showMusicChoice();
    const auto bind = [this](QAction* action, void (MusicMenu::*handler)()) {
        connect(action, &QAction::triggered, this,
                [this, handler] { errors_.run([this, handler] { (this->*handler)(); }); });
    };
    bind(playAction_, &MusicMenu::play);
    bind(stopAction_, &MusicMenu::stop);
    bind(chooseAction, &MusicMenu::chooseSong);

    songFileRequest_.filterName = QStringLiteral("Midiファイル");
    songFileRequest_.filterPattern = QStringLiteral("*.mid");
}

void MusicMenu::loadRememberedSong()
{
    music_.loadRemembered(dataFolder_.recordPath(kRememberedSongRecord));
    showMusicChoice();
}

void MusicMenu::play()
{
    music_.play();
    showMusicChoice();
}

void MusicMenu::stop()
{
    music_.stop();
    showMusicChoice();
}

// The check marks follow the music alone, not the menu's own toggling.
void MusicMenu::showMusicChoice()
{
    playAction_->setEnabled(music_.hasSong());
    stopAction_->setEnabled(music_.hasSong());
    // Clicking a checkable action toggles it, so choosing play twice would clear its mark; setting
    // both marks here puts that right. setChecked does not emit triggered, so no handler runs
    // again.
    playAction_->setChecked(music_.playIsChosen());
    stopAction_->setChecked(!music_.playIsChosen());
}

void MusicMenu::setSwitchingSong(bool switching)
{
    switchingSong_ = switching;
    emit switchingSongChanged();
}

void MusicMenu::chooseSong()
{
    // A cancelled dialog returns no value, and the song, the request and the menu all stay as they
    // were.
    const std::optional<QString> chosen = fileDialog_.openFile(songFileRequest_);
    if (!chosen)
        return;
    songFileRequest_.initialFile = *chosen;  // the dialog starts there next time
    setSwitchingSong(true);
    // Lets waiting events, such as repaints, run before the switch starts. The flag is already
    // raised, so listeners have had their signal by then.
    QCoreApplication::processEvents();
    music_.switchTo(*chosen);
    showMusicChoice();
    // The menu comes back even when the song cannot be remembered.
    try {
        music_.remember(dataFolder_.recordPathForWriting(kRememberedSongRecord));
    } catch (const AppError&) {
        setSwitchingSong(false);
        // Passed on to the errors_.run that bind wrapped round this handler. The music has already
        // switched by now; only the record of the choice is missing.
        throw;
    }
    setSwitchingSong(false);
}
