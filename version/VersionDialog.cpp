#include "VersionDialog.h"

#include "BackgroundMusic.h"
#include "CaptionLabel.h"
#include "LayoutFonts.h"
#include "LinkOpener.h"
#include "ModalDialog.h"
#include "layout_pictures.h"

#include <QLabel>
#include <algorithm>
#include <QMouseEvent>
#include <QPainter>

namespace {

const QColor kGreen(0, 128, 0);
const QColor kYellow(255, 255, 0);
const QColor kPurple(128, 0, 128);
const QColor kWhite(255, 255, 255);

// The credit picture, scaled smoothly as it is painted (sharp at any screen
// scale) to the largest fit at its own proportions, from the top-left corner.
class CreditLogo : public QLabel {
public:
    CreditLogo(const QImage& picture, QWidget* parent) : QLabel(parent), picture_(picture) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        const double scale = std::min(double(width()) / picture_.width(), double(height()) / picture_.height());
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(0, 0, int(picture_.width() * scale), int(picture_.height() * scale)), picture_);
    }

private:
    QImage picture_;
};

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
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kGreen);
    setPalette(palette);
    setAutoFillBackground(true);
    setFixedSize(330, 127);
    setMouseTracking(true);  // the pointer off the link dims it

    auto* logo = new CreditLogo(layoutPicture(QStringLiteral("P10")), this);
    logo->setObjectName(QStringLiteral("logo"));
    logo->setGeometry(96, 50, 230, 45);
    logo->setAccessibleName(QStringLiteral("制作者のロゴ"));

    const QString title = QStringLiteral("ズモナッパ\u3000%1 ")
                              .arg(versionCaption(ZUMONAPPA_VERSION_MAJOR, ZUMONAPPA_VERSION_MINOR,
                                                  ZUMONAPPA_VERSION_PATCH));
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
