#pragma once

class QImage;

// Raster operations of the block transfer, on the colour bits of whole pixels.
enum class RasterOp : unsigned {
    SrcCopy = 0x00CC0020,    // source
    SrcErase = 0x00440328,   // source AND (NOT destination)
    SrcInvert = 0x00660046,  // source XOR destination
};

// Combines a w x h block of 'source' at (sx, sy) into 'destination' at
// (dx, dy), clipped to both bitmaps. Both are 32-bit RGB images.
void BitBlt(QImage& destination, int dx, int dy, int w, int h, const QImage& source, int sx, int sy,
            RasterOp op);
