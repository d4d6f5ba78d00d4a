#pragma once

#include "Board.h"
#include "ScenePictures.h"

#include <QWidget>
#include <array>
#include <memory>

class BoardButton;
class BoardFocus;
class CaptionLabel;
class DataFolder;
class ErrorReporter;
class GameController;
class Playfield;
class ScreenReaderNotice;

// The client area of the main window: the playfield, the safe buttons left,
// the stage, the fortune line, the ten number buttons and the end-of-board
// button. It shows the board in one sync from its state, tells a screen
// reader what the game controller says happened, and turns the player's
// presses into the controller's commands.
class BoardView : public QWidget {
    Q_OBJECT
public:
    BoardView(GameController& game, const DataFolder& dataFolder, const ErrorReporter& errors, QWidget* parent);
    ~BoardView() override;

    ScenePictures& pictures() { return pictures_; }

    // Everything shown from the board's state, and what a screen reader is
    // told of each; the keyboard focus where play goes on.
    void sync();
    // After a dialog: the focus back where play goes on, or on the board.
    void takeFocusBack();

protected:
    bool event(QEvent* event) override;

private:
    void buildLabels();
    void buildButtons();
    void onPressed(int button, PressOutcome outcome);
    void onDealt();
    void onEndOfBoardClicked();
    void showFrame(const AnimationFrame& frame);
    void syncNumberButtons(const Board& board);
    void syncEndOfBoardButton(const Board& board);
    void syncScene(const Board& board);

    GameController& game_;
    Playfield* playfield_ = nullptr;
    ScenePictures pictures_;
    CaptionLabel* safeButtonsLeftLabel_ = nullptr;
    CaptionLabel* stageLabel_ = nullptr;
    CaptionLabel* fortuneLabel_ = nullptr;  // the title's tagline, and the final clear's word
    std::array<BoardButton*, Board::kButtonCount> numberButtons_{};
    BoardButton* endOfBoardButton_ = nullptr;  // retry, next or start over
    ScreenReaderNotice* notice_ = nullptr;
    std::unique_ptr<BoardFocus> focus_;
    bool titleSpoken_ = false;
};
