#include "TextLabel.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>

TextLabel::TextLabel(FormCanvas& canvas, const QRect& bounds, const QString& caption,
                     const QFont& font, const QColor& color, bool wordWrap)
    : GraphicControl(canvas, bounds), caption_(caption), font_(font), color_(color),
      wordWrap_(wordWrap), boldSpread_(syntheticBoldSpread(font))
{
    fitToText();
}

void TextLabel::setCaption(const QString& caption)
{
    if (caption_ == caption)
        return;
    invalidate();
    caption_ = caption;
    fitToText();
    invalidate();
}

void TextLabel::setColor(const QColor& color)
{
    if (color_ == color)
        return;
    color_ = color;
    invalidate();
}

void TextLabel::setBackground(const QColor& background)
{
    background_ = background;
    invalidate();
}

int TextLabel::textFlags() const
{
    return Qt::AlignLeft | Qt::AlignTop | (wordWrap_ ? Qt::TextWordWrap : 0);
}

void TextLabel::fitToText()
{
    const QFontMetrics metrics(font_);
    const int widthLimit = wordWrap_ ? width() : 100000;
    const QRect text = metrics.boundingRect(QRect(0, 0, widthLimit, 100000), textFlags(), caption_);
    setBounds(QRect(left(), top(), wordWrap_ ? width() : text.width(), text.height()));
}

// Large glyphs are drawn as outlines, which the font engine does not
// embolden; a face with no bold style of its own is thickened here instead.
int TextLabel::syntheticBoldSpread(const QFont& font)
{
    if (!font.bold())
        return 0;
    const QString family = QFontInfo(font).family();
    for (const QString& style : QFontDatabase::styles(family)) {
        if (QFontDatabase::weight(family, style) >= QFont::Bold)
            return 0;
    }
    return std::max(1, QFontInfo(font).pixelSize() / 24);
}

// Text wider than a wrapped label still shows whole, as one word cannot
// wrap, and a synthetic bold smears it further right.
QRect TextLabel::paintedArea() const
{
    const QRect text = QFontMetrics(font_).boundingRect(textArea(), textFlags(), caption_);
    return bounds().united(text.adjusted(0, 0, boldSpread_, 0));
}

QRect TextLabel::textArea() const
{
    return QRect(left(), top(), wordWrap_ ? width() : 100000, 100000);
}

void TextLabel::paint(QPainter& painter) const
{
    if (background_.isValid())
        painter.fillRect(bounds(), background_);
    painter.setFont(font_);
    painter.setPen(color_);
    for (int dx = 0; dx <= boldSpread_; ++dx)
        painter.drawText(textArea().translated(dx, 0), textFlags(), caption_);
}
