#include "TextLabel.h"

#include <QFontMetrics>
#include <QPainter>

TextLabel::TextLabel(FormCanvas& canvas, const QRect& bounds, const QString& caption,
                     const QFont& font, const QColor& color, bool wordWrap)
    : GraphicControl(canvas, bounds), caption_(caption), font_(font), color_(color),
      wordWrap_(wordWrap)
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

void TextLabel::paint(QPainter& painter) const
{
    if (background_.isValid())
        painter.fillRect(bounds(), background_);
    painter.setFont(font_);
    painter.setPen(color_);
    // Text wider than a wrapped label still shows whole, as one word cannot wrap.
    painter.setClipping(false);
    painter.drawText(QRect(left(), top(), wordWrap_ ? width() : 100000, 100000), textFlags(), caption_);
}
