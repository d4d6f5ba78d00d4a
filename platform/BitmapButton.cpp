#include "BitmapButton.h"

#include <QShortcut>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>
#include <vector>

namespace {

// The style caches drawn buttons under their palette's key, and every widget's
// palette gets a key of its own. Buttons that come and go with every deal would
// fill that cache, so buttons that look alike paint with one shared palette.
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

BitmapButton::BitmapButton(QWidget* parent) : QPushButton(parent)
{
    setFocusPolicy(Qt::TabFocus);
}

QColor BitmapButton::fontColor() const
{
    return fontColor_.value_or(palette().color(QPalette::Active, QPalette::ButtonText));
}

void BitmapButton::setFontColor(const QColor& color)
{
    if (fontColor_ == color)
        return;
    fontColor_ = color;
    update();
}

void BitmapButton::addPressKey(const QKeySequence& key)
{
    auto* shortcut = new QShortcut(key, this);  // the whole window is its context
    shortcut->setAutoRepeat(false);
    connect(shortcut, &QShortcut::activated, this, &QAbstractButton::click);
}

void BitmapButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.palette = sharedPalette(fontColor_ ? withFontColor(option.palette, *fontColor_) : option.palette);
    painter.drawControl(QStyle::CE_PushButton, option);
}
