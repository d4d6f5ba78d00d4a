#include "ColouredButton.h"

#include "FocusFrame.h"

#include <QShortcutEvent>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>
#include <vector>

namespace {

// The focus frame lies on the face, clear of the bevel and of the caption.
constexpr int kFocusFrameInset = 2;  // from the button's edge
constexpr int kFocusFrameWidth = 2;

// The style caches drawn buttons under their palette's key, and every widget's
// palette gets a key of its own. Buttons that look alike paint with one shared
// palette, so the cache holds one look per colour rather than one per button.
// Palettes that differ only in the colour group they are drawn in (a disabled
// button's, say) share one entry and keep the wanted group.
QPalette sharedPalette(const QPalette& wanted)
{
    static std::vector<QPalette> shared;
    auto found = std::find(shared.begin(), shared.end(), wanted);
    if (found == shared.end())
        found = shared.insert(shared.end(), wanted);
    QPalette palette = *found;
    palette.setCurrentColorGroup(wanted.currentColorGroup());
    return palette;
}

QPalette withFontColor(QPalette palette, const QColor& color)
{
    palette.setColor(QPalette::Active, QPalette::ButtonText, color);
    palette.setColor(QPalette::Inactive, QPalette::ButtonText, color);
    return palette;
}

} // namespace

ColouredButton::ColouredButton(QWidget* parent) : QPushButton(parent)
{
    setFocusPolicy(Qt::TabFocus);
}

QColor ColouredButton::fontColor() const
{
    return fontColor_.value_or(palette().color(QPalette::Active, QPalette::ButtonText));
}

void ColouredButton::setFontColor(const QColor& color)
{
    if (fontColor_ == color)
        return;
    fontColor_ = color;
    update();
}

// Straight into the window's shortcut map, which passes a key over while the
// button is hidden or disabled and lets go of it with the button: no shortcut
// object per key.
void ColouredButton::addPressKey(const QKeySequence& key)
{
    const int id = grabShortcut(key, Qt::WindowShortcut);
    setShortcutAutoRepeat(id, false);
    pressKeyIds_.push_back(id);
}

bool ColouredButton::event(QEvent* event)
{
    if (event->type() == QEvent::Shortcut) {
        const int id = static_cast<QShortcutEvent*>(event)->shortcutId();
        if (std::find(pressKeyIds_.begin(), pressKeyIds_.end(), id) != pressKeyIds_.end()) {
            click();
            return true;
        }
    }
    return QPushButton::event(event);
}

// The style shows the focus faintly, and only once the keyboard has moved it:
// instead, a frame in the font colour shows whenever the button has the focus.
void ColouredButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.state &= ~QStyle::State_HasFocus;
    option.palette = sharedPalette(fontColor_ ? withFontColor(option.palette, *fontColor_) : option.palette);
    painter.drawControl(QStyle::CE_PushButton, option);
    if (hasFocus()) {
        const int inset = kFocusFrameInset;
        paintFocusFrame(painter, rect().adjusted(inset, inset, -inset, -inset), kFocusFrameWidth, fontColor());
    }
}
