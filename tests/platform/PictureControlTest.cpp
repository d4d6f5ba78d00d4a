/*
 * Checks how picture controls and a text label draw on a canvas, and how a control's bounds follow
 * its picture. The drawing tests put controls on a canvas, grab it into an image and compare
 * single pixels. The controls are declared after their canvas and so are destroyed before it; a
 * canvas destroys the controls it still has, which must not happen to objects on the stack.
 */
#include "FormCanvas.h"
#include "PictureControl.h"
#include "TextLabel.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// Renders the canvas as it would appear on screen.
QImage rendered(FormCanvas& canvas)
{
    // grab() paints the widget without showing it. RGB32 makes every pixel opaque, so that pixel()
    // can be compared with qRgb().
    return canvas.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage picture(int w, int h, QRgb fill, QRgb bottomLeft)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(fill);
    image.setPixel(0, h - 1, bottomLeft);
    return image;
}

} // namespace

TEST(PictureControlTest, TransparentSkipsTheBottomLeftColourOnly)
{
    FormCanvas canvas(Qt::blue);
    canvas.resize(20, 20);
    PictureControl control(canvas, {2, 2, 4, 4}, {true, true, false});
    QImage image = picture(4, 4, qRgb(255, 255, 255), qRgb(255, 255, 255));
    // Control pixel (1, 1) is canvas pixel (3, 3), as the control starts at (2, 2). Its grey is
    // close to the white in the bottom-left corner but not equal to it, so it must be drawn.
    image.setPixel(1, 1, qRgb(241, 241, 241));
    control.setPicture(image);

    const QImage screen = rendered(canvas);
    EXPECT_EQ(screen.pixel(2, 2), qRgb(0, 0, 255)) << "white is not drawn";
    EXPECT_EQ(screen.pixel(3, 3), qRgb(241, 241, 241)) << "light grey is";
}

TEST(PictureControlTest, AutoSizeKeepsLeftAndTop)
{
    FormCanvas canvas(Qt::black);
    PictureControl control(canvas, {7, 9, 49, 57}, {true, false, false});
    control.setPicture(picture(30, 10, qRgb(1, 2, 3), qRgb(1, 2, 3)));
    EXPECT_EQ(control.bounds(), QRect(7, 9, 30, 10));
    control.clearPicture();
    EXPECT_FALSE(control.hasPicture());
    EXPECT_EQ(control.bounds(), QRect(7, 9, 30, 10));
}

TEST(PictureControlTest, ProportionalFitIsTruncatedAndTopLeftAnchored)
{
    // The tighter side sets the scale and the other is rounded down: 368 x 56 in 241 x 41 is bound
    // by its width, and 241 * 56 / 368 = 36.7 gives a height of 36. Small pictures grow too: 3 x 7
    // becomes 10 x 23.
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
        EXPECT_EQ(PictureControl::proportionalRect(c.bounds, c.picture), c.expected);
}

TEST(PictureControlTest, PlainPicturesDrawAtTheirSizeInCreationOrder)
{
    FormCanvas canvas(Qt::black);
    canvas.resize(20, 20);
    PictureControl below(canvas, {0, 0, 10, 10}, {});
    below.setPicture(picture(10, 10, qRgb(255, 0, 0), qRgb(255, 0, 0)));
    PictureControl above(canvas, {5, 5, 10, 10}, {});
    above.setPicture(picture(4, 4, qRgb(0, 255, 0), qRgb(0, 255, 0)));

    // The upper picture covers 5 to 8 in both directions, so (9, 9) lies inside its control but
    // outside the picture, and the red below must show there.
    const QImage screen = rendered(canvas);
    EXPECT_EQ(screen.pixel(6, 6), qRgb(0, 255, 0));
    EXPECT_EQ(screen.pixel(9, 9), qRgb(255, 0, 0)) << "outside the smaller picture";
    above.setVisible(false);
    EXPECT_EQ(rendered(canvas).pixel(6, 6), qRgb(255, 0, 0));
}

TEST(PictureControlTest, DrawingSurfaceOfAnEmptyControlHasItsSize)
{
    FormCanvas canvas(Qt::black);
    PictureControl control(canvas, {432, 224, 48, 48}, {});
    control.setWidth(350);
    control.setHeight(468);
    EXPECT_EQ(control.bitmap().size(), QSize(350, 468));
}

TEST(TextLabelTest, TransparentLabelDrawsOnlyItsText)
{
    FormCanvas canvas(Qt::black);
    canvas.resize(40, 40);
    PictureControl under(canvas, {0, 0, 40, 40}, {});
    under.setPicture(picture(40, 40, qRgb(0, 0, 200), qRgb(0, 0, 200)));
    QFont font;
    font.setPixelSize(30);
    TextLabel label(canvas, {0, 0, 33, 64}, QStringLiteral("."), font, Qt::white);
    const QImage screen = rendered(canvas);
    EXPECT_EQ(screen.pixel(1, 1), qRgb(0, 0, 200)) << "the picture shows through around the text";
}
