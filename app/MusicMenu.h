#pragma once

#include "FileDialog.h"

#include <QObject>

class BackgroundMusic;
class DataFolder;
class ErrorReporter;
class QAction;
class QMenuBar;

// The BGM menu: play, stop and the song choice, with check marks that follow
// the music.
class MusicMenu : public QObject {
    Q_OBJECT
public:
    MusicMenu(QMenuBar& menuBar, BackgroundMusic& music, FileDialog& fileDialog, const DataFolder& dataFolder,
              const ErrorReporter& errors);

    QAction* menuAction() const { return menuAction_; }
    // A chosen song is being switched to: the menu waits until it plays.
    bool isSwitchingSong() const { return switchingSong_; }
    const BackgroundMusic& music() const { return music_; }
    // The song remembered from the last run. Throws AppError when its record
    // cannot be read.
    void loadRememberedSong();

signals:
    void switchingSongChanged();

private:
    void setSwitchingSong(bool switching);
    void play();
    void stop();
    void chooseSong();
    void showMusicChoice();

    BackgroundMusic& music_;
    FileDialog& fileDialog_;
    const DataFolder& dataFolder_;
    const ErrorReporter& errors_;
    bool switchingSong_ = false;
    QAction* menuAction_ = nullptr;
    QAction* playAction_ = nullptr;
    QAction* stopAction_ = nullptr;
    OpenFileRequest songFileRequest_;
};
