#pragma once

#include <QObject>
#include <QTimer>

class BackgroundMusic;
class GameController;
class MessageBoxes;
class MusicMenu;
class QAction;
class SavedStagePrompts;

// The once-a-second timer: its second tick starts the game (the remembered
// song, the resume prompt, the first board, the menus), and every tick
// checks that the song still loops.
class StartUp : public QObject {
    Q_OBJECT
public:
    StartUp(GameController& game, BackgroundMusic& music, MusicMenu& musicMenu, const SavedStagePrompts& prompts,
            QAction& aboutAction, MessageBoxes& messageBoxes, QObject* parent);

    // The window is on screen: the remembered song is loaded, and a start
    // tick that came before runs now.
    void windowShown();
    // One tick, as the timer gives it.
    void tick();
    // Ticks counted: up to 3, then no more.
    int ticksCounted() const { return ticks_; }

private:
    void runStartSequence();

    GameController& game_;
    BackgroundMusic& music_;
    MusicMenu& musicMenu_;
    const SavedStagePrompts& prompts_;
    QAction& aboutAction_;
    MessageBoxes& messageBoxes_;
    QTimer timer_;
    int ticks_ = 0;
    bool shown_ = false;
    bool startPending_ = false;  // the start tick came before the window was shown
};
