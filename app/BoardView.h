#pragma once

#include "Board.h"
#include "BoardNarration.h"
#include "Playfield.h"

#include <QWidget>
#include <array>

class CaptionLabel;
class ColouredButton;
class DataFolder;
class GameController;
class MessageBoxes;
class QAction;
class ScreenReaderNotice;

// The client area of the main window: the playfield, the safe buttons left,
// the stage, the fortune line, the ten number buttons and the end-of-board
// button. It shows what the game controller says, in one sync from the
// board's state, and turns the player's presses into its commands.
class BoardView : public QWidget {
    Q_OBJECT
public:
    BoardView(GameController& game, const DataFolder& dataFolder, MessageBoxes& messageBoxes, QAction& gameMenu,
              QWidget* parent);

    // The clean landscape every frame is composed on, from the data folder.
    // Throws AppError when it cannot be read.
    void loadCleanLandscape();

    // Everything shown from the board's state, the game menu's state
    // included, and what a screen reader is told of each.
    void sync();

protected:
    bool event(QEvent* event) override;

private:
    void buildPictures();
    void buildLabels();
    void buildButtons();
    void onEndOfBoardClicked();
    void showFrame(const AnimationFrame& frame);
    void reloadLandscapeAtImpact();
    void showFinalClearPictures();
    void restorePicturesForTheNextBoard();
    void loadDataPicture(Playfield::Picture picture, const QString& file);
    void syncNumberButtons();
    void syncEndOfBoardButton();
    void syncScene();
    void speakChange();

    GameController& game_;
    const DataFolder& dataFolder_;
    MessageBoxes& messageBoxes_;
    QAction& gameMenu_;
    Playfield* playfield_ = nullptr;
    CaptionLabel* safeButtonsLeftLabel_ = nullptr;
    CaptionLabel* stageLabel_ = nullptr;
    CaptionLabel* fortuneLabel_ = nullptr;  // the title's tagline, and the final clear's word
    std::array<ColouredButton*, Board::kButtonCount> numberButtons_{};
    ColouredButton* endOfBoardButton_ = nullptr;  // retry, next or start over
    ScreenReaderNotice* notice_ = nullptr;
    BoardNarration narration_;
    bool titleSpoken_ = false;
    bool finalPicturesShown_ = false;
    bool landscapeReloadFailed_ = false;  // reported once for each explosion
};
