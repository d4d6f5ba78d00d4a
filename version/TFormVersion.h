#pragma once

#include "PlatformServices.h"

#include <QDialog>

class FormCanvas;
class GraphicControl;
class PictureControl;
class TForm1;
class TextLabel;

// The version dialog: the title and version, the credit picture and a link
// to the author's page. The music pauses while it is up.
class TFormVersion : public QDialog {
    Q_OBJECT
public:
    TFormVersion(const PlatformServices& services, TForm1& form1);

    void Label2MouseMove();
    void FormMouseMove();
    void Label2Click();
    void FormClose();

    // Every close (close box, system menu, Alt+F4, Esc) passes through here.
    void done(int result) override;

    PictureControl* ImageRogo = nullptr;
    TextLabel* Label1 = nullptr;
    TextLabel* Label2 = nullptr;

    FormCanvas* canvas() const { return canvas_; }

private:
    void onMouseMoved(GraphicControl* control);
    void onClicked(GraphicControl* control);

    const PlatformServices services;
    TForm1& form1;
    FormCanvas* canvas_ = nullptr;
};

// The version as the dialog shows it: 1.1.0 reads "Ver 1.10".
QString versionCaption(int major, int minor, int patch);

// The address the link shows and opens.
extern const QString HomePageAddress;
