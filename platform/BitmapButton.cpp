#include "BitmapButton.h"

BitmapButton::BitmapButton(QWidget* parent) : QPushButton(parent)
{
    setFocusPolicy(Qt::TabFocus);
}

QColor BitmapButton::fontColor() const
{
    return palette().color(QPalette::Active, QPalette::ButtonText);
}

void BitmapButton::setFontColor(const QColor& color)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Active, QPalette::ButtonText, color);
    palette.setColor(QPalette::Inactive, QPalette::ButtonText, color);
    setPalette(palette);
}
