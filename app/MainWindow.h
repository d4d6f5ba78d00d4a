#pragma once

#include "BackgroundMusic.h"
#include "DataFolder.h"
#include "ErrorBox.h"
#include "GameController.h"
#include "PlatformServices.h"
#include "SavedStageFile.h"
#include "SavedStagePrompts.h"

#include <QWidget>

class BoardView;
class MenuAvailability;
class MusicMenu;
class QAction;
class QMenuBar;
class QSessionManager;
class StartUp;
class VersionDialog;

// The main window: it lays out the board under its menu bar, and handles
// the close and the end of the desktop session. The game controller runs the
// board; the board view shows it.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(const PlatformServices& services, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The desktop session is ending: asks the close query alone. False when
    // the player cancelled, so the session should not end.
    bool sessionMayEnd();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    // Built once, when first wanted.
    VersionDialog& versionDialog();
    void centreOnDesktop();
    // The close query: the save prompt, which may refuse the close. A save
    // that failed keeps the window open too.
    bool closeQueryAllows();
    // At logout the save prompt can still come up, and Cancel asks the
    // session to stay, where the session manager allows that.
    void commitSessionData(QSessionManager& manager);

    const PlatformServices services_;
    const ErrorReporter errors_;
    DataFolder dataFolder_;
    SavedStageFile savedStage_;
    GameController game_;
    BackgroundMusic music_;
    SavedStagePrompts prompts_;
    QMenuBar* menuBar_ = nullptr;
    QAction* gameMenu_ = nullptr;
    QAction* aboutAction_ = nullptr;
    MusicMenu* musicMenu_ = nullptr;
    MenuAvailability* menus_ = nullptr;
    BoardView* boardView_ = nullptr;
    StartUp* startUp_ = nullptr;
    VersionDialog* versionDialog_ = nullptr;  // see versionDialog()
    bool sessionSaved_ = false;  // the session's end already asked the close query
};
