#pragma once

#include "AppTitle.h"
#include "ErrorBox.h"
#include "FileDialog.h"
#include "GameState.h"
#include "PlatformServices.h"

#include <QMainWindow>
#include <QString>

class BitmapButton;
class FormCanvas;
class PictureControl;
class QAction;
class QMenu;
class QMenuBar;
class QSessionManager;
class QTimer;
class TextLabel;
class TFormVersion;

// The main window: the playfield, the two numbers, the board of number
// buttons and the menu. Its handlers are defined in the folder of the
// subsystem they belong to.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(const PlatformServices& services, QWidget* parent = nullptr);
    ~TForm1() override;

    GameState& state() { return game; }

    // Runs a handler as an event does: a failure ends it and shows the error box.
    template <class Handler>
    void dispatch(Handler&& handler);

    // Handlers, named after their component and event.
    void FormCreate();
    void FormShow();
    void TimerBGMTimer();
    void Timer1Timer();
    void BtnClick(BitmapButton* Sender);
    void BitBtnResetClick();
    void S2Click();
    void Exit1Click();
    void P1Click();
    void S1Click();
    void C1Click();
    void About1Click();
    void FormCloseQuery(bool& CanClose);
    void FormClose();

    // The desktop session is ending: asks the close query alone. False when
    // the player cancelled, so the session should not end.
    bool sessionMayEnd();

    void SetupBoard();

    // Components, in the order the window declares them.
    BitmapButton* BitBtn0 = nullptr;
    QTimer* Timer1 = nullptr;
    BitmapButton* BitBtnReset = nullptr;
    TextLabel* Label3 = nullptr;
    QTimer* TimerBGM = nullptr;
    QMenuBar* MainMenu1 = nullptr;
    QAction* BGM1 = nullptr;
    QAction* P1 = nullptr;
    QAction* S1 = nullptr;
    QAction* N1 = nullptr;
    QAction* C1 = nullptr;
    OpenFileRequest OpenDialog1;
    TextLabel* Label5 = nullptr;
    QAction* About1 = nullptr;
    PictureControl* Image1 = nullptr;
    PictureControl* ImgMisile = nullptr;
    PictureControl* ImgChara = nullptr;
    PictureControl* ImgBakuhatu = nullptr;
    TextLabel* Label1 = nullptr;
    PictureControl* ImgGO = nullptr;
    PictureControl* ImgClear = nullptr;
    QAction* G1 = nullptr;
    QAction* S2 = nullptr;
    QAction* N2 = nullptr;
    QAction* Exit1 = nullptr;
    PictureControl* ImgTitle = nullptr;
    PictureControl* ImgRogo = nullptr;
    PictureControl* BackB = nullptr;
    PictureControl* ImgMaskMisile = nullptr;
    PictureControl* ImgBackG = nullptr;
    PictureControl* ImgClearMask = nullptr;

    FormCanvas* canvas() const { return canvas_; }

    // The version dialog, created after the main window.
    TFormVersion* FormVersion = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Layout.
    void buildLayout();
    void buildPictures();
    void buildButtons();
    void buildMenu();
    void buildTimers();
    void centreOnDesktop();

    // Start-up.
    void runStartSequence();
    void placeFirstBoard();
    bool closeQueryAllows();
    void commitSessionData(QSessionManager& manager);

    // Data folder.
    QString dataPath(const QString& file) const;
    void PlayEffectSound(const QString& file);
    void LoadDataPicture(PictureControl* control, const QString& file);

    // Record files: beside the program, or in the player's own folder for an
    // installed copy that cannot write its data folder.
    QString recordPath(const QString& file) const;
    QString recordPathForWriting(const QString& file) const;

    // Board.
    void destroyCreatedButtons();
    void clearHits();
    void createNumberButton(int index);
    void revealHits(bool exceptPressed);
    void pressHit(BitmapButton* button);
    void pressSafe(BitmapButton* button);
    void startFinalClear();
    void restoreNormalPictures();
    void ComposeFrame(PictureControl* sprite, PictureControl* mask, int y);
    void missileTick();
    void bannerTick();
    void explode();
    void endInGameOver();
    void endBanner();

    // Saved stage.
    void ResumeSavedStage();
    void DeleteSavedStage();
    bool hasSomethingToSave() const;

    // Music.
    void LoadRememberedSong();
    void OpenAndPlaySong();
    void PollSong();

    const PlatformServices services;
    GameState game;
    FormCanvas* canvas_ = nullptr;
    bool shown_ = false;
    bool startPending_ = false;  // the start tick came before the window was shown
    bool started_ = false;       // the start sequence has run
    bool sessionSaved_ = false;  // the session's end already asked the close query
    bool explosionReloadFailed_ = false;
};

template <class Handler>
void TForm1::dispatch(Handler&& handler)
{
    reportFailures(services.messageBoxes, kApplicationTitle, std::forward<Handler>(handler));
}
