/*
 * Fits a picture into bounds by the smaller axis ratio, which also enlarges small pictures.
 */
#include "ProportionalFit.h"

#include <algorithm>

QRect proportionalFit(const QRect& bounds, const QSize& pictureSize)
{
    // Keeps zero out of the divisions below.
    if (pictureSize.isEmpty())
        return QRect(bounds.topLeft(), QSize());
    // 200x100 in 50x50: min(0.25, 0.5) gives 50x25.
    const double scale =
        std::min(double(bounds.width()) / pictureSize.width(), double(bounds.height()) / pictureSize.height());
    return QRect(bounds.topLeft(), QSize(int(pictureSize.width() * scale), int(pictureSize.height() * scale)));
}
