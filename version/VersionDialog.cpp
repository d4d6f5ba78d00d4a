#include "VersionDialog.h"

#include "BackgroundMusic.h"
#include "FormCanvas.h"
#include "LayoutFonts.h"
#include "LinkOpener.h"
#include "ModalDialog.h"
#include "PictureControl.h"
#include "TextLabel.h"
#include "layout_pictures.h"

#include <QLayout>
#include <QVBoxLayout>

namespace {

const QColor kGreen(0, 128, 0);
const QColor kYellow(255, 255, 0);
const QColor kPurple(128, 0, 128);
const QColor kWhite(255, 255, 255);

} // namespace

const QString kHomePageAddress = QStringLiteral(ZUMONAPPA_HOME_PAGE);

QString versionCaption(int major, int minor, int patch)
{
    return QStringLiteral("Ver %1.%2%3").arg(major).arg(minor).arg(patch);
}

VersionDialog::VersionDialog(BackgroundMusic& music, LinkOpener& linkOpener, QWidget* parent)
    : QDialog(parent), music_(music), linkOpener_(linkOpener)
{
    setWindowTitle(QStringLiteral("ズモナッパのバージョン情報"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFont(layoutFont(12));

    canvas_ = new FormCanvas(kGreen, this);
    canvas_->setFixedSize(330, 127);
    canvas_->setMouseTracking(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(canvas_);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    logo_ = new PictureControl(*canvas_, {96, 50, 230, 45}, {false, false, true});
    logo_->setPicture(layoutPicture(QStringLiteral("P10")));
    titleLabel_ = new TextLabel(*canvas_, {8, 16, 0, 0},
                                QStringLiteral("ズモナッパ\u3000%1 ")
                                    .arg(versionCaption(ZUMONAPPA_VERSION_MAJOR, ZUMONAPPA_VERSION_MINOR,
                                                        ZUMONAPPA_VERSION_PATCH)),
                                layoutFont(24, true, true), kYellow);
    titleLabel_->setBackground(kGreen);
    linkLabel_ = new TextLabel(*canvas_, {56, 100, 0, 0}, kHomePageAddress,
                               layoutFont(16, false, false, true), kPurple);
    linkLabel_->setBackground(kGreen);
    describeControls();

    connect(canvas_, &FormCanvas::mouseMoved, this, [this](GraphicControl* control) { onMouseMoved(control); });
    connect(canvas_, &FormCanvas::clicked, this, [this](GraphicControl* control) { onClicked(control); });
    move(203, 173);  // first shown here, later where it last closed
}

// For a screen reader; a press on the link opens it as a click does.
void VersionDialog::describeControls()
{
    logo_->setAccessibleFacts({QAccessible::Graphic, QStringLiteral("制作者のロゴ"), QString(), std::nullopt});
    titleLabel_->setAccessibleFacts({QAccessible::StaticText, titleLabel_->caption().trimmed(), QString(), std::nullopt});
    linkLabel_->setAccessibleFacts({QAccessible::Link, QStringLiteral("作者のウェブページ"),
                                    QStringLiteral("%1 を開きます").arg(kHomePageAddress), std::nullopt});
}

void VersionDialog::showPausingMusic()
{
    music_.pauseForDialog();
    execReturningFocus(*this);
}

// The link lights up under the pointer. The logo and the title line take the
// pointer's movements for themselves.
void VersionDialog::onMouseMoved(GraphicControl* control)
{
    if (control == linkLabel_)
        linkLabel_->setColor(kWhite);
    else if (!control)
        linkLabel_->setColor(kPurple);
}

void VersionDialog::onClicked(GraphicControl* control)
{
    if (control == linkLabel_)
        linkOpener_.open(kHomePageAddress);
}

void VersionDialog::done(int result)
{
    music_.resumeAfterDialog();
    QDialog::done(result);
}
