/*
 * Pins down, pixel by pixel, how a sprite and its mask combine with the background and which part
 * of a block is written when it reaches past an image. Both tests build images of a single colour,
 * so a changed pixel shows at once. The clipping test runs a plain copy and a masked drawing side
 * by side and wants the same area from both.
 */
#include "MaskedDrawing.h"

#include <QImage>
#include <QPoint>
#include <QSize>
#include <gtest/gtest.h>

namespace {

QImage filled(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

// One pixel of mask and sprite over one of background, the mask's grey edge included.
TEST(MaskedDrawingTest, TheSpriteShowsWhereTheMaskIsBlackAndTheBackgroundWhereItIsWhite)
{
    // Each expected value is sprite XOR (mask AND NOT background), channel by channel. For the
    // grey edge, red gives 0x80 & ~0x40 = 0x80, then ^ 0x20 = 0xA0, while green and blue mask to 0
    // and keep the sprite's 0xE0 and 0x40.
    const struct {
        const char* name;
        QRgb mask, sprite, background, expected;
    } cases[] = {
        {"white mask, white sprite: the background", 0xFFFFFFFF, 0xFFFFFFFF, 0xFF102030, 0xFF102030},
        {"black mask: the sprite", 0xFF000000, 0xFF00A0B0, 0xFF102030, 0xFF00A0B0},
        {"grey edge: the bits of mask, background and sprite", 0xFF808080, 0xFF20E040, 0xFF40C0F0, 0xFFA0E040},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QImage target = filled(1, 1, c.background);
        drawThroughMask(target, {0, 0}, {1, 1}, filled(1, 1, c.sprite), filled(1, 1, c.mask));
        EXPECT_EQ(target.pixel(0, 0), c.expected);
    }
}

TEST(MaskedDrawingTest, BlocksAreClippedToBothImages)
{
    const struct {
        const char* name;
        QPoint to;
        QSize size;
        QRect changed;  // in the 4 x 4 target
    } cases[] = {
        {"inside", {1, 1}, {2, 2}, {1, 1, 2, 2}},
        {"above the target", {0, -1}, {2, 3}, {0, 0, 2, 2}},
        {"left of the target", {-1, 0}, {3, 1}, {0, 0, 2, 1}},
        {"past the target", {3, 3}, {5, 5}, {3, 3, 1, 1}},
        {"past the source", {0, 0}, {4, 4}, {0, 0, 3, 3}},
        {"nothing left", {5, 5}, {2, 2}, {}},
    };
    const QImage source = filled(3, 3, 0xFF00FF00);
    // Under a black mask the sprite replaces the background, so the masked drawing has to match
    // the plain copy.
    const QImage blackMask = filled(3, 3, 0xFF000000);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QImage copied = filled(4, 4, 0xFF000000);
        QImage drawn = copied;
        copyPixels(copied, c.to, source, c.size);
        drawThroughMask(drawn, c.to, c.size, source, blackMask);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                EXPECT_EQ(copied.pixel(x, y) == 0xFF00FF00u, c.changed.contains(x, y)) << x << "," << y;
                EXPECT_EQ(drawn.pixel(x, y), copied.pixel(x, y)) << x << "," << y;
            }
        }
    }
}
