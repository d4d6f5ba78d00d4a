#pragma once

#include "AppTitle.h"
#include "BackgroundMusic.h"
#include "Board.h"
#include "ErrorBox.h"
#include "FileDialog.h"
#include "GameSound.h"
#include "PlatformServices.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <vector>

class BitmapButton;
class FormCanvas;
class PictureControl;
class QAction;
class QSessionManager;
class QTimer;
class TextLabel;
class VersionDialog;

// The main window: the playfield, the stage and the safe buttons left, the
// board of number buttons and the menu. It shows what the board and the
// music say and turns the player's presses and choices into their moves.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(const PlatformServices& services, QWidget* parent = nullptr);
    ~MainWindow() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend class MainWindowProbe;  // tests look inside through it

    // Runs a handler as an event does: a failure ends it and shows the error box.
    template <class Handler>
    void dispatch(Handler&& handler);

    // Layout.
    void buildLayout();
    void buildPictures();
    void buildButtons();
    void buildMenu();
    void buildTimers();
    void centreOnDesktop();

    // Start-up and close.
    void prepareTitleScreen();
    void onFirstShow();
    void onSongTimer();
    void runStartSequence();
    void quit();
    bool closeQueryAllows();
    void askToSaveAtClose(bool& mayClose);
    void onClosed();
    // The desktop session is ending: asks the close query alone. False when
    // the player cancelled, so the session should not end.
    bool sessionMayEnd();
    void commitSessionData(QSessionManager& manager);

    // The board.
    Board::Draw freshlySeededDraw();
    void dealBoard();
    void startOver();
    void showDeal();
    void createNumberButton(int index);
    void destroyDealtButtons();
    void onNumberButtonClicked(int index);
    void showHit(BitmapButton* button);
    void showSafe(BitmapButton* button, PressOutcome outcome);
    void showFinalClearPictures();
    void onEndOfBoardButtonClicked();
    void restoreNormalPictures();
    void revealHits(bool exceptPressed);
    void showEndOfBoardButton(const QString& caption, const QString& description);

    // The animations.
    void onAnimationTick();
    void showMissileFrame(const MissileFrame& frame);
    void showExplosion(const QPoint& at);
    void showLoss();
    void showBannerFrame(const BannerFrame& frame);
    void showClearedBoard();
    void composeFrame(PictureControl* sprite, PictureControl* mask, int y);

    // What a screen reader is told; each change is announced.
    enum class Scene { Title, InPlay, MissileFalling, GameOver, Cleared, FinalClear };
    void describeTitleScreen();
    void showCounter(TextLabel* label, const QString& nameFormat, int number);
    void showStage();
    void showSafeButtonsLeft();
    void describeScene(Scene scene);
    void describeNumberButtons();
    QString numberButtonState(int index) const;

    // The music menu and the version dialog.
    void playMusic();
    void stopMusic();
    void chooseSong();
    void showMusicChoice();
    void showVersionDialog();

    // The saved stage.
    void resumeSavedStage();
    void deleteSavedStage();

    // The data folder beside the program, and the records.
    QString dataPath(const QString& file) const;
    void playSound(GameSound sound);
    void loadDataPicture(PictureControl* control, const QString& file);
    // Beside the program, or in the player's own folder for an installed
    // copy that cannot write its data folder.
    QString recordPath(const QString& file) const;
    QString recordPathForWriting(const QString& file) const;

    const PlatformServices services_;
    Board board_;
    BackgroundMusic music_;
    QString programFolder_;  // ends in one "/"
    int songTimerTicks_ = 0;
    // Button 1 comes from the layout; a destroyed button reads as empty.
    std::vector<QPointer<BitmapButton>> numberButtons_;
    bool shown_ = false;
    bool startPending_ = false;  // the start tick came before the window was shown
    bool sessionSaved_ = false;  // the session's end already asked the close query
    bool explosionReloadFailed_ = false;

    FormCanvas* canvas_ = nullptr;
    PictureControl* playfield_ = nullptr;
    PictureControl* cleanPlayfield_ = nullptr;  // what every frame is composed on
    PictureControl* backBuffer_ = nullptr;      // where a frame is composed
    PictureControl* character_ = nullptr;
    PictureControl* missileSprite_ = nullptr;
    PictureControl* missileMask_ = nullptr;
    PictureControl* explosion_ = nullptr;
    PictureControl* gameOverPicture_ = nullptr;
    PictureControl* bannerSprite_ = nullptr;
    PictureControl* bannerMask_ = nullptr;
    PictureControl* titlePicture_ = nullptr;
    PictureControl* logo_ = nullptr;
    TextLabel* safeButtonsLeftLabel_ = nullptr;
    TextLabel* stageLabel_ = nullptr;
    TextLabel* fortuneLabel_ = nullptr;  // the title's tagline, and the final clear's word
    BitmapButton* firstNumberButton_ = nullptr;
    BitmapButton* endOfBoardButton_ = nullptr;  // retry, next or start over
    QAction* gameMenu_ = nullptr;
    QAction* startOverAction_ = nullptr;
    QAction* quitAction_ = nullptr;
    QAction* musicMenu_ = nullptr;
    QAction* playMusicAction_ = nullptr;
    QAction* stopMusicAction_ = nullptr;
    QAction* chooseSongAction_ = nullptr;
    QAction* aboutAction_ = nullptr;
    OpenFileRequest songFileRequest_;
    QTimer* animationTimer_ = nullptr;
    QTimer* songTimer_ = nullptr;  // once a second: the start tick, then the song's loop check
    VersionDialog* versionDialog_ = nullptr;
};

template <class Handler>
void MainWindow::dispatch(Handler&& handler)
{
    reportFailures(services_.messageBoxes, kApplicationTitle, std::forward<Handler>(handler));
}
