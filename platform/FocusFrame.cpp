/*
 * Fills the outer rectangle through a clip that leaves out its inside, then restores the painter's
 * own clip.
 */
#include "FocusFrame.h"

#include <QPainter>
#include <QRegion>

void paintFocusFrame(QPainter& painter, const QRect& outside, int width, const QColor& colour)
{
    const QRect inside = outside.adjusted(width, width, -width, -width);
    painter.save();
    painter.setClipRegion(QRegion(outside).subtracted(inside));
    painter.fillRect(outside, colour);
    painter.restore();
}
