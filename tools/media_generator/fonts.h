#pragma once

#include <QFont>
#include <QPainterPath>
#include <QRectF>
#include <QString>

// Fonts come from Debian packages (fonts-dejavu-core, fonts-ipafont-gothic).
// A missing family would silently fall back to another font and change the
// art, so asking for one that is not installed throws.
QFont requireFont(const QString& family, bool bold = false, bool italic = false);

// The outline of a line of text, scaled to fit `box` and centred in it. When
// the box is wider than the text, the letters may be widened up to
// `maxWiden` times (a logo's stretched look).
QPainterPath textOutline(const QString& text, const QFont& font, const QRectF& box, double maxWiden = 1.0);
