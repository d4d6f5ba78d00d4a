#pragma once

#include "BackgroundMusic.h"
#include "Board.h"
#include "Playfield.h"
#include "PlatformServices.h"

#include <QWidget>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class CaptionLabel;
class ColouredButton;
class GameController;
class MainWindow;
class QAction;
class QMenuBar;
class QTimer;
class QWidget;
class VersionDialog;

// One picture of the playfield, as a test reads it.
class PictureView {
public:
    PictureView(const Playfield& playfield, Playfield::Picture id) : picture_(playfield.picture(id)) {}
    const PictureView* operator->() const { return this; }

    bool visible() const { return picture_.visible; }
    const QImage& picture() const { return picture_.image; }
    bool hasPicture() const { return !picture_.image.isNull(); }
    QRect bounds() const { return picture_.bounds; }
    int left() const { return picture_.bounds.left(); }
    int width() const { return picture_.bounds.width(); }
    int height() const { return picture_.bounds.height(); }

private:
    const ScenePicture& picture_;
};

// The real main window, made as the program makes it, and what a test finds
// in it: widgets and actions by their object names, as a player finds them
// by sight; the game controller to read the board and step its animation;
// the start-up timer to step time.
class GameWindow {
public:
    explicit GameWindow(const PlatformServices& services);
    ~GameWindow();

    QWidget& widget() const;
    QMenuBar* menuBar() const;
    GameController& game() const;
    const Board& board() const;
    const BackgroundMusic& music() const;
    // Null until the version dialog is first opened.
    VersionDialog* versionDialog() const;
    // Opens the version dialog from its menu command and runs 'whileOpen'
    // inside its modal wait; the dialog stays open unless it closes it.
    // Throws std::logic_error when the dialog did not open.
    void whileVersionDialogOpen(const std::function<void(VersionDialog&)>& whileOpen) const;
    int startAndLoopTimerTicks() const;

    QWidget* boardView() const;
    Playfield* playfield() const;
    PictureView picture(Playfield::Picture id) const { return PictureView(*playfield(), id); }
    PictureView landscape() const { return picture(Playfield::Landscape); }
    PictureView cleanLandscape() const { return picture(Playfield::CleanLandscape); }
    PictureView backBuffer() const { return picture(Playfield::BackBuffer); }
    PictureView character() const { return picture(Playfield::Character); }
    PictureView missileSprite() const { return picture(Playfield::MissileSprite); }
    PictureView missileMask() const { return picture(Playfield::MissileMask); }
    PictureView explosion() const { return picture(Playfield::Explosion); }
    PictureView gameOverPicture() const { return picture(Playfield::GameOver); }
    PictureView bannerSprite() const { return picture(Playfield::BannerSprite); }
    PictureView bannerMask() const { return picture(Playfield::BannerMask); }
    PictureView titlePicture() const { return picture(Playfield::Title); }
    PictureView logo() const { return picture(Playfield::Logo); }
    CaptionLabel* safeButtonsLeftLabel() const;
    CaptionLabel* stageLabel() const;
    CaptionLabel* fortuneLabel() const;
    // Button 1 to 10 by index 0 to 9.
    ColouredButton* numberButton(int index) const;
    std::vector<ColouredButton*> numberButtons() const;
    ColouredButton* endOfBoardButton() const;
    QAction* gameMenu() const;
    QAction* startOverAction() const;
    QAction* quitAction() const;
    QAction* musicMenu() const;
    QAction* playMusicAction() const;
    QAction* stopMusicAction() const;
    QAction* chooseSongAction() const;
    QAction* aboutAction() const;
    QTimer* animationTimer() const;
    QTimer* startAndLoopTimer() const;

    // One tick of each timer, as it fires.
    void tickStartAndLoopTimer();
    void tickAnimation();
    // A board at this stage, dealt afresh.
    void dealStage(int stage);
    // The desktop session asks to end: false when the player cancelled.
    bool sessionMayEnd();

private:
    QAction* action(const char* name) const;

    std::unique_ptr<MainWindow> window_;
};
