#pragma once

#include "Board.h"

#include <QString>

// What a screen reader says as the board changes, as a sighted player sees
// it happen: the deal, each press and how the board ended, and where the
// keyboard focus goes so that Enter and Space go on.
class BoardNarration {
public:
    enum class Focus { Stays, FirstNumberButton, EndOfBoardButton };

    struct Change {
        QString words;  // for a notice; none when the focus tells it
        Focus focus = Focus::Stays;
    };

    // The change since the board was last seen. A board seen again
    // unchanged, or changed where a player sees nothing new (an animation's
    // frames), says nothing.
    Change after(const Board& board);

    // How the ended board ended and what its end-of-board button does.
    static QString ending(const Board& board);

private:
    BoardState lastState_ = BoardState::NotDealt;
    int lastStage_ = 0;
    int lastPressCount_ = 0;
};
