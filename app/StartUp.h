#pragma once

#include <QObject>
#include <QTimer>

class BackgroundMusic;
class ErrorReporter;
class GameController;
class MusicMenu;
class SavedStagePrompts;

// The once-a-second timer: its second tick starts the game (the remembered
// song, the resume prompt, the first board), and every tick checks that the
// song still loops.
class StartUp : public QObject {
    Q_OBJECT
public:
    StartUp(GameController& game, BackgroundMusic& music, MusicMenu& musicMenu, const SavedStagePrompts& prompts,
            const ErrorReporter& errors, QObject* parent);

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
    const ErrorReporter& errors_;
    QTimer startAndLoopTimer_;
    int ticks_ = 0;
    bool shown_ = false;
    bool startPending_ = false;  // the start tick came before the window was shown
};
