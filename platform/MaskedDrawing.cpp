/*
 * Both entry points describe the copy as a block, clip it against the images, then walk it row by
 * row as 32-bit pixels. copyPixels moves whole pixels, top byte included. drawThroughMask runs
 * combineRows twice, and its second pass builds on the colours the first one left in the target.
 */
#include "MaskedDrawing.h"

#include <QImage>
#include <algorithm>
#include <cstring>

namespace {

constexpr quint32 kColourBits = 0x00FFFFFFu;
constexpr quint32 kOpaque = 0xFF000000u;

struct Block {
    int x, y, w, h;  // in the target; the source block starts at its own 0, 0
    int sx = 0, sy = 0;
};

// Shrinks the block so that it lies inside both images.
bool clip(Block& b, const QSize& target, const QSize& source)
{
    // What sticks out left or above is cut from the source too: x = -3, w = 10 becomes x = 0, sx =
    // 3, w = 7.
    const int shiftX = std::max(0, -b.x);
    const int shiftY = std::max(0, -b.y);
    b.x += shiftX, b.sx += shiftX, b.w -= shiftX;
    b.y += shiftY, b.sy += shiftY, b.h -= shiftY;
    b.w = std::min({b.w, target.width() - b.x, source.width() - b.sx});
    b.h = std::min({b.h, target.height() - b.y, source.height() - b.sy});
    return b.w > 0 && b.h > 0;
}

template <class Combine>
void combineRows(QImage& target, const QImage& source, Block b, Combine combine)
{
    if (!clip(b, target.size(), source.size()))
        return;
    for (int row = 0; row < b.h; ++row) {
        auto* out = reinterpret_cast<quint32*>(target.scanLine(b.y + row)) + b.x;
        const auto* in = reinterpret_cast<const quint32*>(source.constScanLine(b.sy + row)) + b.sx;
        for (int x = 0; x < b.w; ++x)
            out[x] = (combine(in[x], out[x]) & kColourBits) | kOpaque;
    }
}

} // namespace

void copyPixels(QImage& target, const QPoint& to, const QImage& source, const QSize& size)
{
    Q_ASSERT(target.depth() == 32 && source.depth() == 32);
    Block b{to.x(), to.y(), size.width(), size.height()};
    if (!clip(b, target.size(), source.size()))
        return;
    for (int row = 0; row < b.h; ++row)
        std::memcpy(reinterpret_cast<quint32*>(target.scanLine(b.y + row)) + b.x,
                    reinterpret_cast<const quint32*>(source.constScanLine(b.sy + row)) + b.sx,
                    size_t(b.w) * sizeof(quint32));
}

void drawThroughMask(QImage& target, const QPoint& to, const QSize& size, const QImage& sprite, const QImage& mask)
{
    Q_ASSERT(target.depth() == 32 && sprite.depth() == 32 && mask.depth() == 32);
    // Each pass clips its own copy of the block, so mask and sprite must cover the same part of
    // it: a pixel only the first pass reaches stays changed.
    const Block block{to.x(), to.y(), size.width(), size.height()};
    // Over 0x123456 a white mask leaves 0xEDCBA9, which the white sprite turns back into 0x123456;
    // a black mask leaves 0, which takes the sprite's colour.
    combineRows(target, mask, block, [](quint32 mask, quint32 under) { return mask & ~under; });
    combineRows(target, sprite, block, [](quint32 sprite, quint32 cut) { return sprite ^ cut; });
}
