#include "CaptionLabel.h"

#include "FocusFrame.h"

#include <QAccessibleWidget>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kUnbounded = 100000;

int matchedBoldSpread(const QFont& font)
{
    const QFontInfo matched(font);
    const QString family = matched.family();
    for (const QString& style : QFontDatabase::styles(family)) {
        if (QFontDatabase::weight(family, style) >= QFont::Bold)
            return 0;
    }
    return std::max(1, matched.pixelSize() / 24);
}

// Labels share a handful of fonts: each is matched once.
int syntheticBoldSpread(const QFont& font)
{
    if (!font.bold())
        return 0;
    static QHash<QString, int> spreadOfFont;
    const QString key = font.key();
    auto found = spreadOfFont.constFind(key);
    if (found == spreadOfFont.constEnd())
        found = spreadOfFont.insert(key, matchedBoldSpread(font));
    return *found;
}

// A caption label as a screen reader sees it: static text named by its
// accessible name (or its caption), or a link that a press opens while it is
// shown. A number it shows is in its name: as a value, a screen reader would
// offer to raise and lower it.
class AccessibleCaptionLabel : public QAccessibleWidget {
public:
    explicit AccessibleCaptionLabel(CaptionLabel* label);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    CaptionLabel* label() const;
};


// The role is fixed here, so makeLink has to be called before the interface is first created.
AccessibleCaptionLabel::AccessibleCaptionLabel(CaptionLabel* label)
    : QAccessibleWidget(label, label->isLink() ? QAccessible::Link : QAccessible::StaticText)
{
    if (label->isLink())
        addControllingSignal(QStringLiteral("pressed()"));
}

CaptionLabel* AccessibleCaptionLabel::label() const
{
    return static_cast<CaptionLabel*>(widget());
}

QString AccessibleCaptionLabel::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        return label()->accessibleName().isEmpty() ? label()->caption() : label()->accessibleName();
    default:
        return QAccessibleWidget::text(t);
    }
}

QAccessible::State AccessibleCaptionLabel::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.linked = label()->isLink();
    return state;
}

void* AccessibleCaptionLabel::interface_cast(QAccessible::InterfaceType type)
{
    // QAccessibleWidget would offer actions of its own, which plain text should not show.
    if (type == QAccessible::ActionInterface && !label()->isLink())
        return nullptr;
    return QAccessibleWidget::interface_cast(type);
}

QStringList AccessibleCaptionLabel::actionNames() const
{
    return label()->isLink() && label()->isVisible() ? QStringList{pressAction()} : QStringList();
}

// A hidden link offers nothing to press.
void AccessibleCaptionLabel::doAction(const QString& actionName)
{
    // Visibility is tested again because the link may have been hidden since its actions were
    // listed.
    if (actionName == pressAction() && label()->isLink() && label()->isVisible())
        emit label()->pressed();
}

QAccessibleInterface* captionLabelInterface(const QString& className, QObject* object)
{
    if (className == QLatin1String("CaptionLabel") && object && object->isWidgetType())
        return new AccessibleCaptionLabel(static_cast<CaptionLabel*>(object));
    return nullptr;
}


void installAccessibleCaptionLabels()
{
    // Each label's constructor comes through here, but the factory is registered only once.
    static const bool installed = [] {
        QAccessible::installFactory(captionLabelInterface);
        return true;
    }();
    Q_UNUSED(installed);
}


} // namespace

CaptionLabel::CaptionLabel(const QPoint& topLeft, int wrapWidth, const QString& caption, const QFont& font,
                           const QColor& colour, QWidget* parent)
    : QLabel(caption, parent), topLeft_(topLeft), wrapWidth_(wrapWidth), colour_(colour),
      boldSpread_(syntheticBoldSpread(font))
{
    installAccessibleCaptionLabels();
    setFont(font);
    // The measuring uses font(), so the font has to be set before this.
    fitToText();
}

void CaptionLabel::setCaption(const QString& caption)
{
    if (text() == caption)
        return;
    setText(caption);
    fitToText();
}

void CaptionLabel::setColour(const QColor& colour)
{
    // A link sets its hover colour on every mouse move; this spares a repaint each time.
    if (colour_ == colour)
        return;
    colour_ = colour;
    update();
}

void CaptionLabel::setBackground(const QColor& background)
{
    background_ = background;
    update();
}

void CaptionLabel::makeLink(const QColor& hoverColour)
{
    link_ = true;
    hoverColour_ = hoverColour;
    // Without tracking, moves arrive only while a button is held, and hovering would go unnoticed.
    setMouseTracking(true);
}

// A link takes the focus from its first showing on: a QLabel that may take
// it lays its text out once more in a document of its own, in the default
// font, which a dialog not yet opened has no need of.
void CaptionLabel::showEvent(QShowEvent* event)
{
    if (link_)
        setFocusPolicy(Qt::TabFocus);
    QLabel::showEvent(event);
}

int CaptionLabel::textFlags() const
{
    return Qt::AlignLeft | Qt::AlignTop | (wrapWidth_ > 0 ? Qt::TextWordWrap : 0);
}

// Where the text is laid out, for its size and its painting alike.
QRect CaptionLabel::textArea() const
{
    // Without a wrap width the area is so wide that only line breaks in the caption start a new
    // line.
    return QRect(0, 0, wrapWidth_ > 0 ? wrapWidth_ : kUnbounded, kUnbounded);
}

// The widget covers all the text paints, which may reach past the wrap width
// and, in a smeared bold, further right still.
void CaptionLabel::fitToText()
{
    const QFontMetrics metrics(font());
    const QRect text = metrics.boundingRect(textArea(), textFlags(), this->text());
    // right() is the last pixel inside, hence the 1: a wrap width of 100, a right edge of 119 and
    // a spread of 2 give a width of 122.
    const QSize size(std::max(wrapWidth_, text.right() + 1 + boldSpread_), text.height());
    setGeometry(QRect(topLeft_, size));
}

void CaptionLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (background_.isValid())
        painter.fillRect(rect(), background_);
    const QColor ink = link_ && hasFocus() ? hoverColour_ : colour_;
    painter.setFont(font());
    painter.setPen(ink);
    for (int dx = 0; dx <= boldSpread_; ++dx)
        painter.drawText(textArea().translated(dx, 0), textFlags(), text());
    if (link_ && hasFocus())
        paintFocusFrame(painter, rect(), 1, ink);
}

void CaptionLabel::mouseMoveEvent(QMouseEvent* event)
{
    if (!link_)
        return QLabel::mouseMoveEvent(event);
    // This overwrites colour_, so the former colour returns only when setColour is called with it.
    setColour(hoverColour_);
    event->accept();
}

void CaptionLabel::keyPressEvent(QKeyEvent* event)
{
    const bool pressKey = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                          event->key() == Qt::Key_Space;
    if (!link_ || !pressKey)
        return QLabel::keyPressEvent(event);
    if (!event->isAutoRepeat())
        emit pressed();
    event->accept();
}

void CaptionLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // A widget pressed by the mouse also gets the release when the pointer has left it; the
    // rectangle test lets the player drag away to cancel.
    if (link_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit pressed();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}
