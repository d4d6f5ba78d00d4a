#include "BoardFocus.h"

#include "BoardButton.h"

BoardFocus::BoardFocus(QWidget& board, const std::array<BoardButton*, Board::kButtonCount>& numberButtons,
                       BoardButton& endOfBoardButton)
    : board_(board), numberButtons_(numberButtons), endOfBoardButton_(endOfBoardButton)
{
}

// In play, the focused number button while it can still be pressed, or the
// next one that can; an ended board's end-of-board button; none while an
// animation runs and at the title.
QWidget* BoardFocus::target(const Board& board) const
{
    if (board.hasEnded())
        return &endOfBoardButton_;
    if (board.state() != BoardState::InPlay)
        return nullptr;
    int from = 0;
    for (int i = 0; i < Board::kButtonCount; ++i) {
        if (board_.focusWidget() == numberButtons_[i])
            from = i;
    }
    for (int step = 0; step < Board::kButtonCount; ++step) {
        const int i = (from + step) % Board::kButtonCount;
        if (board.canPress(i))
            return numberButtons_[i];
    }
    return nullptr;
}

// Clearing the focus would tell a screen reader the button losing it has it;
// the board itself, which it does not speak, holds it instead.
void BoardFocus::moveBeforeButtonsGo(const Board& board)
{
    QWidget* const next = target(board);
    QWidget* const focused = board_.focusWidget();
    if (next && next != focused && next->isVisible())
        next->setFocus();
    else if (!next && focused && focused != &board_ && focused->hasFocus())
        board_.setFocus();
}

void BoardFocus::settleOnEndOfBoard()
{
    if (board_.focusWidget() != &endOfBoardButton_)
        endOfBoardButton_.setFocus();
}

void BoardFocus::takeBack(const Board& board)
{
    QWidget* const next = target(board);
    (next && next->isVisible() ? next : &board_)->setFocus();
}
