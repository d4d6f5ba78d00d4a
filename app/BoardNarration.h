#pragma once

#include "Board.h"

#include <QString>

// Every word a screen reader is told of the board, from what the game
// controller says happened and from the board as it stands: the notices
// spoken at a deal, a press and the title, and the names and descriptions of
// the board's controls. It keeps nothing of the boards before.
namespace BoardNarration {

// The day's fortune, shown and spoken at the final clear.
QString greatFortune();
// The title screen's tagline, shown and spoken before the first board.
QString tagline();
// A number button by its index: "ボタン 1" to "ボタン 10".
QString numberButtonName(int index);

// Spoken once the window is first active, before the first board.
QString titleNotice();
QString dealt(const Board& board);
// What became of the button pressed; nothing for a refused press.
QString pressed(const Board& board, int button, PressOutcome outcome);
// How the ended board ended and what its end-of-board button does.
QString ending(const Board& board);
// The end-of-board button's caption, which is also its name: retry after a
// loss (and before any board has ended), next after a clear, start over
// after the final clear.
QString endOfBoardCaption(const Board& board);

QString numberButtonDescription(const Board& board, int index);
QString safeButtonsLeftName(int safeButtonsLeft);
QString safeButtonsLeftDescription();
QString stageName(int stage);
QString stageDescription();
// The playfield, named after its scene.
QString sceneName(const Board& board);
QString sceneDescription(const Board& board);

}  // namespace BoardNarration
