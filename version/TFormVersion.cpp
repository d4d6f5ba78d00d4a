/*
 * Shows the version dialog: a fixed-size canvas with a logo, a title and a link to the home page.
 * The canvas reports pointer moves and clicks together with the control they hit, and two small
 * dispatchers turn these into the link's highlight and its opening. Closing goes through done(),
 * which has the song started again if the main form's P1 option allows it.
 */
#include "TFormVersion.h"

#include "FormCanvas.h"
#include "LayoutFonts.h"
#include "LayoutPictures.h"
#include "LinkOpener.h"
#include "PictureControl.h"
#include "SongDevice.h"
#include "TForm1.h"
#include "TextLabel.h"

#include <QAction>
#include <QLayout>
#include <QVBoxLayout>

namespace {

const QColor kGreen(0, 128, 0);
const QColor kYellow(255, 255, 0);
const QColor kPurple(128, 0, 128);
const QColor kWhite(255, 255, 255);

} // namespace

const QString HomePageAddress = QStringLiteral(ZUMONAPPA_HOME_PAGE);

QString versionCaption(int major, int minor, int patch)
{
    // Minor and patch are joined without a dot: 1, 2, 3 gives "Ver 1.23".
    return QStringLiteral("Ver %1.%2%3").arg(major).arg(minor).arg(patch);
}

TFormVersion::TFormVersion(const PlatformServices& services, TForm1& form1)
    : QDialog(&form1), services(services), form1(form1)
{
    setWindowTitle(QStringLiteral("ズモナッパのバージョン情報"));
    // CustomizeWindowHint drops the default title bar buttons, so just the hints listed here
    // apply.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFont(layoutFont(12));

    canvas_ = new FormCanvas(kGreen, this);
    canvas_->setFixedSize(330, 127);
    // Without tracking, moves would arrive only while a button is held, and the link would not
    // light up on hover.
    canvas_->setMouseTracking(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(canvas_);
    // Ties the dialog to the canvas's fixed size, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    ImageRogo = new PictureControl(*canvas_, {96, 50, 230, 45}, {false, false, true});
    ImageRogo->setPicture(layoutPicture(QStringLiteral("P10")));
    Label1 = new TextLabel(*canvas_, {8, 16, 0, 0},
                           QStringLiteral("ズモナッパ\u3000%1 ")
                               .arg(versionCaption(ZUMONAPPA_VERSION_MAJOR, ZUMONAPPA_VERSION_MINOR,
                                                   ZUMONAPPA_VERSION_PATCH)),
                           layoutFont(24, true, true), kYellow);
    Label1->setBackground(kGreen);
    Label2 = new TextLabel(*canvas_, {56, 100, 0, 0}, HomePageAddress,
                           layoutFont(16, false, false, true), kPurple);
    Label2->setBackground(kGreen);

    connect(canvas_, &FormCanvas::mouseMoved, this, [this](GraphicControl* control) { onMouseMoved(control); });
    connect(canvas_, &FormCanvas::clicked, this, [this](GraphicControl* control) { onClicked(control); });
    move(203, 173);  // first shown here, later where it last closed
}

// The logo and the title line take the pointer's movements for themselves.
void TFormVersion::onMouseMoved(GraphicControl* control)
{
    // A null control means the bare form. Moving from the link straight onto the logo or title
    // therefore leaves the link white until the pointer reaches the form.
    if (control == Label2)
        Label2MouseMove();
    else if (!control)
        FormMouseMove();
}

void TFormVersion::onClicked(GraphicControl* control)
{
    if (control == Label2)
        Label2Click();
}

void TFormVersion::Label2MouseMove()
{
    Label2->setColor(kWhite);
}

void TFormVersion::FormMouseMove()
{
    Label2->setColor(kPurple);
}

void TFormVersion::Label2Click()
{
    services.linkOpener.open(HomePageAddress);
}

void TFormVersion::FormClose()
{
    // The song's return depends on P1 being both checked and enabled, not on whether it was
    // playing when the dialog opened.
    if (!(form1.P1->isChecked() && form1.P1->isEnabled()))
        return;
    form1.state().BgmOn = true;
    // Rewinds first, so the song starts from its beginning rather than where it was stopped.
    services.songDevice.mciSendString(QStringLiteral("seek FILE to 0"), nullptr, 0);
    services.songDevice.mciSendString(QStringLiteral("play File"), nullptr, 0);
}

void TFormVersion::done(int result)
{
    // The close button, Escape, accept and reject all end in done(), so hooking in here covers
    // each of them. FormClose() is handed to the main form's dispatch before the base class ends
    // the dialog.
    form1.dispatch([this] { FormClose(); });
    QDialog::done(result);
}
