#pragma once

#include "BackgroundMusic.h"
#include "Board.h"
#include "PlatformServices.h"

#include <QMainWindow>
#include <QString>
#include <memory>
#include <vector>

class BitmapButton;
class FileDialog;
class FormCanvas;
class MainWindow;
class PictureControl;
class QAction;
class QTimer;
class TextLabel;
class VersionDialog;
struct OpenFileRequest;

// For tests only: makes the main window as the program does and lets a test
// look inside it and step its timers by hand.
class MainWindowProbe {
public:
    explicit MainWindowProbe(const PlatformServices& services);
    ~MainWindowProbe();

    QMainWindow& widget() const;
    FormCanvas* canvas() const;
    const Board& board() const;
    Board& board();
    BackgroundMusic& music() const;
    VersionDialog* versionDialog() const;
    QString programFolder() const;
    int songTimerTicks() const;

    PictureControl* playfield() const;
    PictureControl* cleanPlayfield() const;
    PictureControl* backBuffer() const;
    PictureControl* character() const;
    PictureControl* missileSprite() const;
    PictureControl* missileMask() const;
    PictureControl* explosion() const;
    PictureControl* gameOverPicture() const;
    PictureControl* bannerSprite() const;
    PictureControl* bannerMask() const;
    PictureControl* titlePicture() const;
    PictureControl* logo() const;
    TextLabel* safeButtonsLeftLabel() const;
    TextLabel* stageLabel() const;
    TextLabel* fortuneLabel() const;
    // Button 1 to 10 by index 0 to 9; null once destroyed.
    BitmapButton* numberButton(int index) const;
    std::vector<BitmapButton*> numberButtons() const;
    BitmapButton* endOfBoardButton() const;
    QAction* gameMenu() const;
    QAction* startOverAction() const;
    QAction* quitAction() const;
    QAction* musicMenu() const;
    QAction* playMusicAction() const;
    QAction* stopMusicAction() const;
    QAction* chooseSongAction() const;
    QAction* aboutAction() const;
    const OpenFileRequest& songFileRequest() const;
    QTimer* animationTimer() const;
    QTimer* songTimer() const;

    // One tick of each timer, as it fires.
    void tickSongTimer();
    void tickAnimation();
    // Deals afresh from the board's state, as the end-of-board button does.
    void dealBoard();
    // The desktop session asks to end.
    bool sessionMayEnd();

private:
    std::unique_ptr<MainWindow> window_;
};
