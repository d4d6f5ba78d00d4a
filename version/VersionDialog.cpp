#include "VersionDialog.h"

#include "BackgroundMusic.h"
#include "CaptionLabel.h"
#include "LayoutColours.h"
#include "LayoutFonts.h"
#include "LinkOpener.h"
#include "ModalDialog.h"
#include "ProportionalFit.h"
#include "layout_pictures.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {

using LayoutColour::kGreen;
using LayoutColour::kPurple;
using LayoutColour::kWhite;
using LayoutColour::kYellow;

// The credit picture, scaled smoothly as it is painted (sharp at any screen
// scale) to the largest fit at its own proportions, from the top-left corner.
class CreditLogo : public QLabel {
public:
    CreditLogo(const QImage& picture, QWidget* parent) : QLabel(parent), picture_(picture) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(proportionalFit(rect(), picture_.size()), picture_);
    }

private:
    QImage picture_;
};

} // namespace

QString versionCaption(int major, int minor, int patch)
{
    return QStringLiteral("Ver %1.%2%3").arg(major).arg(minor).arg(patch);
}

VersionDialog::VersionDialog(BackgroundMusic& music, LinkOpener& linkOpener, QWidget* parent)
    : QDialog(parent), music_(music), linkOpener_(linkOpener)
{
    setWindowTitle(kApplicationTitle + QStringLiteral("のバージョン情報"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFont(layoutFont(12));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kGreen);
    setPalette(palette);
    setAutoFillBackground(true);
    setFixedSize(330, 127);
    setMouseTracking(true);  // the pointer off the link dims it

    auto* logo = new CreditLogo(layoutPicture(LayoutPicture::Credit), this);
    logo->setObjectName(QStringLiteral("logo"));
    logo->setGeometry(96, 50, 230, 45);
    logo->setAccessibleName(QStringLiteral("制作者のロゴ"));

    const QString title = QStringLiteral("%1\u3000%2 ")
                              .arg(kApplicationTitle, versionCaption(kVersionMajor, kVersionMinor, kVersionPatch));
    auto* titleLabel = new CaptionLabel({8, 16}, 0, title, layoutFont(24, true, true), kYellow, this);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setBackground(kGreen);
    titleLabel->setAccessibleName(title.trimmed());

    linkLabel_ = new CaptionLabel({56, 100}, 0, kHomePageAddress, layoutFont(16, false, false, true), kPurple, this);
    linkLabel_->setObjectName(QStringLiteral("linkLabel"));
    linkLabel_->setBackground(kGreen);
    linkLabel_->makeLink(kWhite);
    linkLabel_->setAccessibleName(QStringLiteral("作者のウェブページ"));
    linkLabel_->setAccessibleDescription(QStringLiteral("%1 を開きます").arg(kHomePageAddress));
    connect(linkLabel_, &CaptionLabel::pressed, this, [this] { linkOpener_.open(kHomePageAddress); });
    move(203, 173);  // first shown here, later where it last closed
}

// The pointer on the dialog's own background dims the link again; over the
// logo or the title line it leaves the link as it is.
void VersionDialog::mouseMoveEvent(QMouseEvent* event)
{
    linkLabel_->setColour(kPurple);
    QDialog::mouseMoveEvent(event);
}

// Each showing starts with the focus on the dialog itself: an Enter or Space
// opens no page unasked, and Tab goes to the link.
void VersionDialog::showPausingMusic()
{
    music_.pauseForDialog();
    setFocus(Qt::OtherFocusReason);
    execReturningFocus(*this);
}

void VersionDialog::done(int result)
{
    music_.resumeAfterDialog();
    QDialog::done(result);
}
