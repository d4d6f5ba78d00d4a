#pragma once

#include "AppIdentity.h"

#include <QDialog>

class BackgroundMusic;
class CaptionLabel;
class LinkOpener;

// The version dialog: the title and version, the credit logo and a link to
// the author's page, which a screen reader can press too. The music pauses
// while it is up.
class VersionDialog : public QDialog {
    Q_OBJECT
public:
    VersionDialog(BackgroundMusic& music, LinkOpener& linkOpener, QWidget* parent);

    // Pauses the music, shows the dialog and waits for it to close.
    void showPausingMusic();

    // Every close (close box, system menu, Alt+F4, Esc) passes through here.
    void done(int result) override;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    BackgroundMusic& music_;
    LinkOpener& linkOpener_;
    CaptionLabel* linkLabel_ = nullptr;  // lit while the pointer is over it
};

// The version as the dialog shows it: 1.1.0 reads "Ver 1.10".
QString versionCaption(int major, int minor, int patch);

