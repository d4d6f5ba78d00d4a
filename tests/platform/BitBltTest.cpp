/*
 * Checks BitBlt() on tiny images: first how each raster operation combines one source and one
 * destination pixel, then the mask and sprite passes in sequence, then clipping. The expected
 * values amount to source AND NOT destination for SrcErase and source XOR destination for
 * SrcInvert. QImage reports the alpha of a Format_RGB32 pixel as 0xFF, so the comparisons rest on
 * the colour bits.
 */
#include "BitBlt.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// fill() sets every pixel, which matters because a new QImage starts with undefined contents.
QImage filled(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// One blit of a single pixel. For the grey edge, 0x808080 AND NOT 0x40C0F0 gives 0x800000; the
// sprite pass then turns that into 0x20E040 XOR 0x800000 = 0xA0E040.
struct PixelCase {
    const char* name;
    RasterOp op;
    QRgb source;
    QRgb destination;
    QRgb expected;
};

// A grey mask edge (0x80) over a background, and the sprite passes that follow it.
const PixelCase kPixelCases[] = {
    {"copy", RasterOp::SrcCopy, 0xFF123456, 0xFFABCDEF, 0xFF123456},
    {"erase: white mask leaves NOT background", RasterOp::SrcErase, 0xFFFFFFFF, 0xFF102030, 0xFFEFDFCF},
    {"erase: black mask clears", RasterOp::SrcErase, 0xFF000000, 0xFF102030, 0xFF000000},
    {"erase: grey edge keeps the mask's bits not in the background", RasterOp::SrcErase, 0xFF808080, 0xFF40C0F0, 0xFF800000},
    {"invert: white sprite over NOT background gives background", RasterOp::SrcInvert, 0xFFFFFFFF, 0xFFEFDFCF, 0xFF102030},
    {"invert: sprite over cleared area gives sprite", RasterOp::SrcInvert, 0xFF00A0B0, 0xFF000000, 0xFF00A0B0},
    {"invert: sprite over a grey edge result", RasterOp::SrcInvert, 0xFF20E040, 0xFF800000, 0xFFA0E040},
};

} // namespace

TEST(BitBltTest, RasterOpsCombineTheColourBitsOfWholePixels)
{
    for (const PixelCase& c : kPixelCases) {
        SCOPED_TRACE(c.name);
        QImage destination = filled(1, 1, c.destination);
        BitBlt(destination, 0, 0, 1, 1, filled(1, 1, c.source), 0, 0, c.op);
        EXPECT_EQ(destination.pixel(0, 0), c.expected);
    }
}

// The two passes that draw a shaped sprite. White in both mask and sprite leaves the background,
// and black in the mask opens a hole for the sprite's colour.
TEST(BitBltTest, MaskThenSpriteDrawsTheSpriteOverTheBackground)
{
    const QRgb background = 0xFF336699;
    QImage frame = filled(3, 1, background);
    QImage mask = filled(3, 1, 0xFFFFFFFF);
    QImage sprite = filled(3, 1, 0xFFFFFFFF);
    mask.setPixel(1, 0, 0xFF000000);
    sprite.setPixel(1, 0, 0xFFCC2211);

    // Has to run first. The outer pixels become NOT 0x336699 = 0xCC9966 and the middle one becomes
    // 0.
    BitBlt(frame, 0, 0, 3, 1, mask, 0, 0, RasterOp::SrcErase);
    // White inverts the outer pixels back to 0x336699, and XOR with 0 puts 0xCC2211 in the middle.
    BitBlt(frame, 0, 0, 3, 1, sprite, 0, 0, RasterOp::SrcInvert);

    EXPECT_EQ(frame.pixel(0, 0), background);
    EXPECT_EQ(frame.pixel(1, 0), 0xFFCC2211u);
    EXPECT_EQ(frame.pixel(2, 0), background);
}

// Copies a green 3 x 3 source onto a black 4 x 4 destination, with blocks that overhang one or the
// other.
TEST(BitBltTest, BlocksAreClippedToBothBitmaps)
{
    struct ClipCase {
        const char* name;
        int dx, dy, w, h, sx, sy;
        QRect changed;  // in the 4 x 4 destination
    };
    // Clipping one side shifts the other. A source offset of -2 loses the first two columns, so
    // the copy starts at destination x = 2; a dy of -1 with height 3 leaves rows 0 and 1.
    const ClipCase cases[] = {
        {"inside", 1, 1, 2, 2, 0, 0, {1, 1, 2, 2}},
        {"above the destination", 0, -1, 2, 3, 0, 0, {0, 0, 2, 2}},
        {"left of the destination", -1, 0, 3, 1, 0, 0, {0, 0, 2, 1}},
        {"past the destination", 3, 3, 5, 5, 0, 0, {3, 3, 1, 1}},
        {"past the source", 0, 0, 4, 4, 1, 1, {0, 0, 2, 2}},
        {"source offset negative", 0, 0, 4, 4, -2, 0, {2, 0, 2, 3}},
        {"nothing left", 5, 5, 2, 2, 0, 0, {}},
    };
    const QImage source = filled(3, 3, 0xFF00FF00);
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.name);
        QImage destination = filled(4, 4, 0xFF000000);
        BitBlt(destination, c.dx, c.dy, c.w, c.h, source, c.sx, c.sy, RasterOp::SrcCopy);
        for (int y = 0; y < 4; ++y) {
            // Looks at every pixel, so a stray write outside the rectangle fails as well as a
            // missing one. The empty rectangle contains no point, so that case must leave the
            // image black.
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(destination.pixel(x, y) == 0xFF00FF00u, c.changed.contains(x, y)) << x << "," << y;
        }
    }
}
