/*
 * Copies or combines a block of pixels between two 32-bit images. The block is first clipped to
 * both images, so the row loops need no bounds checks of their own. A plain copy moves whole rows,
 * and the other operations run a small function on each pixel.
 */
#include "BitBlt.h"

#include <QImage>
#include <algorithm>
#include <cstring>

namespace {

constexpr quint32 kColourBits = 0x00FFFFFFu;
constexpr quint32 kOpaque = 0xFF000000u;

struct Block {
    int dx, dy, sx, sy, w, h;
};

// Shrinks the block so that it lies inside both bitmaps.
bool clip(Block& b, const QSize& destination, const QSize& source)
{
    // Both origins move by the same amount to keep the pixels aligned: dx -3, sx 0 and w 10 become
    // dx 0, sx 3 and w 7.
    const int shiftX = std::max({0, -b.dx, -b.sx});
    const int shiftY = std::max({0, -b.dy, -b.sy});
    b.dx += shiftX, b.sx += shiftX, b.w -= shiftX;
    b.dy += shiftY, b.sy += shiftY, b.h -= shiftY;
    b.w = std::min({b.w, destination.width() - b.dx, source.width() - b.sx});
    b.h = std::min({b.h, destination.height() - b.dy, source.height() - b.sy});
    // The size can be negative when the block lies wholly outside, hence the test for more than
    // zero.
    return b.w > 0 && b.h > 0;
}

// The top byte is set again after combining, because erasing or inverting two opaque pixels would
// leave it zero.
template <class Combine>
void combineRows(QImage& destination, const QImage& source, const Block& b, Combine combine)
{
    for (int row = 0; row < b.h; ++row) {
        auto* out = reinterpret_cast<quint32*>(destination.scanLine(b.dy + row)) + b.dx;
        const auto* in = reinterpret_cast<const quint32*>(source.constScanLine(b.sy + row)) + b.sx;
        for (int x = 0; x < b.w; ++x)
            out[x] = (combine(in[x], out[x]) & kColourBits) | kOpaque;
    }
}

} // namespace

void BitBlt(QImage& destination, int dx, int dy, int w, int h, const QImage& source, int sx, int sy,
            RasterOp op)
{
    // Rows are addressed as quint32, which fits only images of 32 bits per pixel.
    Q_ASSERT(destination.depth() == 32 && source.depth() == 32);
    Block b{dx, dy, sx, sy, w, h};
    if (!clip(b, destination.size(), source.size()))
        return;
    switch (op) {
    case RasterOp::SrcCopy:
        for (int row = 0; row < b.h; ++row)
            std::memcpy(reinterpret_cast<quint32*>(destination.scanLine(b.dy + row)) + b.dx,
                        reinterpret_cast<const quint32*>(source.constScanLine(b.sy + row)) + b.sx,
                        size_t(b.w) * sizeof(quint32));
        break;
    case RasterOp::SrcErase:
        // White over a destination of 0x0000FF gives 0xFFFF00.
        combineRows(destination, source, b, [](quint32 s, quint32 d) { return s & ~d; });
        break;
    case RasterOp::SrcInvert:
        combineRows(destination, source, b, [](quint32 s, quint32 d) { return s ^ d; });
        break;
    }
}
