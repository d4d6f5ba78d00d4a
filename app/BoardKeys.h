#pragma once

#include "Board.h"

#include <QKeySequence>
#include <array>

// Keys 1 to 9 press number buttons 1 to 9, and 0 presses button 10.
inline QKeySequence numberKey(int index)
{
    return QKeySequence(index == Board::kButtonCount - 1 ? Qt::Key_0 : Qt::Key_1 + index);
}

// Press the end-of-board button (retry, next or start over) while it shows.
inline const std::array<QKeySequence, 3>& endOfBoardKeys()
{
    static const std::array<QKeySequence, 3> keys{QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter),
                                                  QKeySequence(Qt::Key_Space)};
    return keys;
}
