#pragma once

class QImage;
class QPoint;
class QSize;

// Block copies between 32-bit RGB images, on the colour bits of whole pixels,
// each clipped to both images.

// Copies the top-left 'size' of 'source' into 'target' at 'to'.
void copyPixels(QImage& target, const QPoint& to, const QImage& source, const QSize& size);

// Draws the top-left 'size' of 'sprite' into 'target' at 'to' where 'mask' is
// black, and leaves 'target' as it was where the mask is white (the sprite is
// white there too). Two passes over the block: the mask AND NOT the target
// blacks out the silhouette and inverts the rest, then the sprite XOR that
// puts the sprite into the silhouette and inverts the rest back. A grey mask
// edge blends as those bit operations make it.
void drawThroughMask(QImage& target, const QPoint& to, const QSize& size, const QImage& sprite, const QImage& mask);
