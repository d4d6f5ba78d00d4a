#pragma once

#include "Board.h"
#include "GameSound.h"

#include <QObject>
#include <QTimer>
#include <functional>

class SavedStageStore;

// The game without widgets: the board, the animation's tick and the saved
// stage. Commands that do not fit the board's state are refused without a
// word; each change is signalled for the views to show.
class GameController : public QObject {
    Q_OBJECT
public:
    // Gives the draw for one deal, reseeded as a deal wants it.
    using FreshDraw = std::function<Board::Draw()>;
    static constexpr int kAnimationInterval = 50;  // ms

    GameController(SavedStageStore& savedStage, FreshDraw freshDraw, QObject* parent = nullptr);

    const Board& board() const { return board_; }
    bool animationRuns() const { return animationTimer_.isActive(); }

    // The first board, at the stage resumed.
    void start(int stage);
    void press(int button);
    // Retry, next or start over, as the board ended.
    void finishBoard();
    // From the menu, while a board is in play: stage 1.
    void startOver();
    // A board at this stage, dealt afresh whatever the board was doing, as a
    // resumed game begins: how tests and benchmarks set up a stage.
    void dealStage(int stage);
    // One step of the running animation, as the timer gives it.
    void animationTick();

    bool hasSavedStage() const;
    // The stage saved, or 1 when the record holds none.
    int resumableStage() const;
    // Asks nothing: writes the stage a save at close keeps, if any.
    void saveStage();

signals:
    // The board's state, a button, a counter or the explosion changed; not
    // for a tick that only moves a sprite within the frame.
    void boardChanged();
    // What happened, said before the boardChanged it brings, while the views
    // still show the board as it was: a press taken, and a new board dealt.
    void pressed(int button, PressOutcome outcome);
    void dealt(int stage);
    // A frame of the running animation, before the board shows its outcome.
    void animationFrame(const AnimationFrame& frame);
    void soundStarted(GameSound sound);

private:
    void changed();
    void changedByDeal();

    Board board_;
    SavedStageStore& savedStage_;
    FreshDraw freshDraw_;
    QTimer animationTimer_;
};
