#pragma once

#include "GraphicControl.h"

#include <QColor>
#include <QFont>
#include <QString>

// A windowless label. A transparent one draws only its text, an opaque one
// fills its area first. Its size follows the text; with word wrap its width
// stays and the text wraps within it.
class TextLabel : public GraphicControl {
public:
    TextLabel(FormCanvas& canvas, const QRect& bounds, const QString& caption, const QFont& font,
              const QColor& color, bool wordWrap = false);

    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    QFont font() const { return font_; }
    QColor color() const { return color_; }
    void setColor(const QColor& color);
    void setBackground(const QColor& background);  // makes the label opaque

    void paint(QPainter& painter) const override;
    QRect paintedArea() const override;

private:
    void fitToText();
    int textFlags() const;
    QRect textArea() const;  // where the text is laid out, from the label's top left
    static int syntheticBoldSpread(const QFont& font);

    QString caption_;
    QFont font_;
    QColor color_;
    bool wordWrap_;
    QColor background_;  // invalid while transparent
    int boldSpread_;     // extra pixels a bold face without a bold style is smeared by
};
