#pragma once

#include <QPointer>
#include <QString>
#include <vector>

class BitmapButton;

// Number buttons on a board; the stages run from 1 to one less.
constexpr int kNumberButtons = 10;

// The game's variables, shared by every handler of the main window: one
// instance for the whole run, all zero, empty or false at start.
struct GameState {
    QString BaseDir;                        // program folder, ending in one "/"
    std::vector<QPointer<BitmapButton>> Buttons;  // a destroyed button reads as empty
    int ButtonCount = 0;
    int Stage = 0;
    std::vector<bool> Hits;
    int LastPressed = 0;
    int PressCount = 0;
    QString SongPath;
    bool BgmOn = false;
    int StartTicks = 0;
    bool Cleared = false;
    int MissileY = 0;
    int BannerY = 0;
};
