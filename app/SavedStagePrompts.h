#pragma once

class GameController;
class MessageBoxes;

// The two questions about the saved stage: resume it at the start, save the
// stage reached at the close.
class SavedStagePrompts {
public:
    explicit SavedStagePrompts(MessageBoxes& messageBoxes) : messageBoxes_(messageBoxes) {}

    // The stage the first board plays: 1, or the saved one if the player
    // resumes it. Throws AppError when the saved stage cannot be read.
    int askToResume(const GameController& game) const;
    // False when the player cancels the close. Throws AppError when the save fails.
    bool askToSaveAtClose(GameController& game) const;

private:
    MessageBoxes& messageBoxes_;
};
