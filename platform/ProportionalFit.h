#pragma once

#include <QRect>
#include <QSize>

// Where a picture scaled to the largest fit at its own proportions lands in
// the bounds: anchored at the top-left corner, truncated to whole pixels.
QRect proportionalFit(const QRect& bounds, const QSize& pictureSize);
