/*
 * Checks how a playfield widget paints its pictures, by rendering it over solid blue and reading
 * single pixels, and how it sizes them, by reading back the bounds. One table covers the
 * arithmetic that fits a picture proportionally into a rectangle.
 */
#include "Playfield.h"
#include "ProportionalFit.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// The bottom left pixel is set apart because a transparent picture takes its see-through colour
// from there.
QImage picture(int w, int h, QRgb fill, QRgb bottomLeft)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(fill);
    image.setPixel(0, h - 1, bottomLeft);
    return image;
}

// Whatever the playfield leaves unpainted reads back as (0, 0, 255).
QImage rendered(Playfield& playfield)
{
    QImage screen(playfield.size(), QImage::Format_RGB32);
    screen.fill(Qt::blue);
    playfield.render(&screen, QPoint(), QRegion(), QWidget::RenderFlags());  // over the blue, no background
    return screen;
}

} // namespace

TEST(PlayfieldTest, ATransparentPictureSkipsItsBottomLeftColourOnly)
{
    Playfield playfield(nullptr);
    playfield.resize(20, 20);
    QImage image = picture(4, 4, qRgb(255, 255, 255), qRgb(255, 255, 255));
    // Pixel (1, 1) of the picture lands at (3, 3) on the screen, since the picture is placed at
    // (2, 2).
    image.setPixel(1, 1, qRgb(241, 241, 241));
    playfield.setOptions(Playfield::Character, PictureOption::AutoSize | PictureOption::Transparent);
    playfield.place(Playfield::Character, {2, 2, 4, 4}, image, true);

    for (const char* when : {"at first", "hidden and shown again"}) {
        SCOPED_TRACE(when);
        const QImage screen = rendered(playfield);
        EXPECT_EQ(screen.pixel(2, 2), qRgb(0, 0, 255)) << "white is not drawn";
        EXPECT_EQ(screen.pixel(3, 3), qRgb(241, 241, 241)) << "light grey is";
        // The second round renders after a hide and a show, which must not lose the transparency.
        playfield.setShown(Playfield::Character, false);
        playfield.setShown(Playfield::Character, true);
    }
}

TEST(PlayfieldTest, AutoSizeKeepsLeftAndTop)
{
    Playfield playfield(nullptr);
    playfield.setOptions(Playfield::CleanLandscape, PictureOption::AutoSize);
    // The 30 by 10 picture overrides the placed 49 by 57, while left 7 and top 9 survive.
    playfield.place(Playfield::CleanLandscape, {7, 9, 49, 57}, picture(30, 10, qRgb(1, 2, 3), qRgb(1, 2, 3)), false);
    EXPECT_EQ(playfield.picture(Playfield::CleanLandscape).bounds, QRect(7, 9, 30, 10));
    playfield.setImage(Playfield::CleanLandscape, QImage());
    EXPECT_TRUE(playfield.picture(Playfield::CleanLandscape).image.isNull());
    EXPECT_EQ(playfield.picture(Playfield::CleanLandscape).bounds, QRect(7, 9, 30, 10)) << "emptied, it keeps its size";
}

// The tighter side fills its bounds and the other is scaled and cut down to a whole number. A 368
// by 56 picture in 241 by 41 gives 56 * 241 / 368 = 36.67, so 36.
TEST(PlayfieldTest, ProportionalFitIsTruncatedAndTopLeftAnchored)
{
    const struct {
        QRect bounds;
        QSize picture;
        QRect expected;
    } cases[] = {
        {{24, 104, 465, 89}, {465, 74}, {24, 104, 465, 74}},
        {{264, 336, 241, 41}, {368, 56}, {264, 336, 241, 36}},
        {{96, 50, 230, 45}, {368, 56}, {96, 50, 230, 35}},
        {{0, 0, 10, 100}, {3, 7}, {0, 0, 10, 23}},
        {{0, 0, 100, 10}, {7, 3}, {0, 0, 23, 10}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(proportionalFit(c.bounds, c.picture), c.expected);
}

TEST(PlayfieldTest, PicturesDrawAtTheirSizeInTheirOrderAndNeverTheHiddenOnes)
{
    Playfield playfield(nullptr);
    playfield.resize(20, 20);
    playfield.place(Playfield::Landscape, {0, 0, 10, 10}, picture(10, 10, qRgb(255, 0, 0), qRgb(255, 0, 0)), true);
    // The 4 by 4 picture covers 5 to 8 in both directions and is not stretched to its 10 by 10
    // bounds.
    playfield.place(Playfield::Explosion, {5, 5, 10, 10}, picture(4, 4, qRgb(0, 255, 0), qRgb(0, 255, 0)), true);
    playfield.place(Playfield::MissileSprite, {0, 0, 20, 20}, picture(20, 20, qRgb(9, 9, 9), qRgb(9, 9, 9)), true);

    const QImage screen = rendered(playfield);
    EXPECT_EQ(screen.pixel(6, 6), qRgb(0, 255, 0));
    EXPECT_EQ(screen.pixel(9, 9), qRgb(255, 0, 0)) << "outside the smaller picture";
    EXPECT_EQ(screen.pixel(15, 15), qRgb(0, 0, 255)) << "a sprite is only ever composed, never painted";
    playfield.setShown(Playfield::Explosion, false);
    EXPECT_EQ(rendered(playfield).pixel(6, 6), qRgb(255, 0, 0));
}

