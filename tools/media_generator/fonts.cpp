/*
 * Loads a font by family and fits a line of its glyph outlines into a box.
 */
#include "fonts.h"

#include <QFontDatabase>
#include <QTransform>
#include <algorithm>
#include <stdexcept>

QFont requireFont(const QString& family, bool bold, bool italic)
{
    if (!QFontDatabase::families().contains(family))
        throw std::runtime_error("font not installed: " + family.toStdString());
    QFont font(family);
    font.setPixelSize(100);
    font.setBold(bold);
    font.setItalic(italic);
    // Keeps glyphs missing from this family from being drawn with another one.
    font.setStyleStrategy(QFont::NoFontMerging);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QPainterPath textOutline(const QString& text, const QFont& font, const QRectF& box, double maxWiden)
{
    QPainterPath path;
    path.addText(0, 0, font, text);
    // The text needs visible ink, because these bounds are used as divisors.
    const QRectF bounds = path.boundingRect();
    const double scale = std::min(box.width() / bounds.width(), box.height() / bounds.height());
    // Text 50 by 10 in a box 200 by 20 scales by 2; with maxWiden 1.5 its width scales by 3,
    // giving 150 by 20.
    const double widthScale = std::min(box.width() / bounds.width(), scale * maxWiden);
    QTransform fit;
    fit.translate(box.center().x(), box.center().y());
    fit.scale(widthScale, scale);
    fit.translate(-bounds.center().x(), -bounds.center().y());
    return fit.map(path);
}
