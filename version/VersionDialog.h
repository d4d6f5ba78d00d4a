#pragma once

#include <QDialog>

class BackgroundMusic;
class FormCanvas;
class GraphicControl;
class LinkOpener;
class PictureControl;
class TextLabel;

// The version dialog: the title and version, the credit logo and a link to
// the author's page. The music pauses while it is up.
class VersionDialog : public QDialog {
    Q_OBJECT
public:
    VersionDialog(BackgroundMusic& music, LinkOpener& linkOpener, QWidget* parent);

    // Pauses the music, shows the dialog and waits for it to close.
    void showPausingMusic();

    // Every close (close box, system menu, Alt+F4, Esc) passes through here.
    void done(int result) override;

private:
    friend class VersionDialogProbe;  // tests look inside through it

    void describeControls();
    void onMouseMoved(GraphicControl* control);
    void onClicked(GraphicControl* control);

    BackgroundMusic& music_;
    LinkOpener& linkOpener_;
    FormCanvas* canvas_ = nullptr;
    PictureControl* logo_ = nullptr;
    TextLabel* titleLabel_ = nullptr;
    TextLabel* linkLabel_ = nullptr;
};

// The version as the dialog shows it: 1.1.0 reads "Ver 1.10".
QString versionCaption(int major, int minor, int patch);

// The address the link shows and opens.
extern const QString kHomePageAddress;
