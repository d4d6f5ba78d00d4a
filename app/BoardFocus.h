#pragma once

#include "Board.h"

#include <array>

class BoardButton;
class QWidget;

// Where the keyboard focus stands on the board: on a number button that can
// still be pressed while the board is in play, on the end-of-board button
// once the board has ended, and on the board itself meanwhile. It moves once,
// before anything it is on goes: hiding or disabling the focused button would
// walk it through the others, and a screen reader speaks each of them.
class BoardFocus {
public:
    BoardFocus(QWidget& board, const std::array<BoardButton*, Board::kButtonCount>& numberButtons,
               BoardButton& endOfBoardButton);

    // Before the buttons that go are hidden or disabled: the focus, if on the
    // board, moves to where play goes on.
    void moveBeforeButtonsGo(const Board& board);
    // The end-of-board button, just shown, takes the focus.
    void settleOnEndOfBoard();
    // After a dialog: back where play goes on, or on the board.
    void takeBack(const Board& board);

private:
    QWidget* target(const Board& board) const;

    QWidget& board_;
    const std::array<BoardButton*, Board::kButtonCount>& numberButtons_;
    BoardButton& endOfBoardButton_;
};
