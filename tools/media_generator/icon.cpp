/*
 * Paints the character's head scaled to fill a square; drawIcon lays that same picture over white.
 */
#include "icon.h"

#include "character.h"
#include "cutout.h"
#include "layer.h"

#include <QPainter>

QImage drawThemeIcon(int size)
{
    QImage layer = transparentLayer(QSize(size, size));
    QPainter painter(&layer);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF head = characterHeadBounds();
    const double margin = size / 48.0;
    const double scale = (size - 2 * margin) / std::max(head.width(), head.height());
    // The last call acts first: the head's centre moves to the origin, is scaled, then lands
    // mid-icon.
    painter.translate(size / 2.0, size / 2.0);
    painter.scale(scale, scale);
    painter.translate(-head.center());
    paintCharacterHead(painter);
    painter.end();
    return layer;
}

QImage drawIcon(int size)
{
    return flattenOver(drawThemeIcon(size), Rgb{255, 255, 255});
}
