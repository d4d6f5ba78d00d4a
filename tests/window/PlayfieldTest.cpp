#include "Playfield.h"
#include "ProportionalFit.h"

#include <QImage>
#include <functional>
#include <gtest/gtest.h>

namespace {

QImage picture(int w, int h, QRgb fill, QRgb bottomLeft)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(fill);
    image.setPixel(0, h - 1, bottomLeft);
    return image;
}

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
    image.setPixel(1, 1, qRgb(241, 241, 241));
    playfield.setOptions(Playfield::Character, PictureOption::AutoSize | PictureOption::Transparent);
    playfield.place(Playfield::Character, {2, 2, 4, 4}, image, true);

    const QImage screen = rendered(playfield);
    EXPECT_EQ(screen.pixel(2, 2), qRgb(0, 0, 255)) << "white is not drawn";
    EXPECT_EQ(screen.pixel(3, 3), qRgb(241, 241, 241)) << "light grey is";
}

TEST(PlayfieldTest, AutoSizeKeepsLeftAndTop)
{
    Playfield playfield(nullptr);
    playfield.setOptions(Playfield::CleanLandscape, PictureOption::AutoSize);
    playfield.place(Playfield::CleanLandscape, {7, 9, 49, 57}, picture(30, 10, qRgb(1, 2, 3), qRgb(1, 2, 3)), false);
    EXPECT_EQ(playfield.picture(Playfield::CleanLandscape).bounds, QRect(7, 9, 30, 10));
    playfield.setImage(Playfield::CleanLandscape, QImage());
    EXPECT_TRUE(playfield.picture(Playfield::CleanLandscape).image.isNull());
    EXPECT_EQ(playfield.picture(Playfield::CleanLandscape).bounds, QRect(7, 9, 30, 10)) << "emptied, it keeps its size";
}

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
    playfield.place(Playfield::Explosion, {5, 5, 10, 10}, picture(4, 4, qRgb(0, 255, 0), qRgb(0, 255, 0)), true);
    playfield.place(Playfield::MissileSprite, {0, 0, 20, 20}, picture(20, 20, qRgb(9, 9, 9), qRgb(9, 9, 9)), true);

    const QImage screen = rendered(playfield);
    EXPECT_EQ(screen.pixel(6, 6), qRgb(0, 255, 0));
    EXPECT_EQ(screen.pixel(9, 9), qRgb(255, 0, 0)) << "outside the smaller picture";
    EXPECT_EQ(screen.pixel(15, 15), qRgb(0, 0, 255)) << "a sprite is only ever composed, never painted";
    playfield.setShown(Playfield::Explosion, false);
    EXPECT_EQ(rendered(playfield).pixel(6, 6), qRgb(255, 0, 0));
}

// A picture hidden at first is decoded once, when it is first needed: shown,
// moved, composed, read, or at the latest when the waiting ones are decoded.
TEST(PlayfieldTest, AWaitingPictureIsDecodedOnceWhenFirstNeeded)
{
    const struct {
        const char* need;
        std::function<void(Playfield&)> use;
    } cases[] = {
        {"read", [](Playfield& p) { p.picture(Playfield::Explosion); }},
        {"shown", [](Playfield& p) { p.setShown(Playfield::Explosion, true); }},
        {"moved", [](Playfield& p) { p.moveTo(Playfield::Explosion, {1, 1}); }},
        {"composed", [](Playfield& p) { p.composeFrame(Playfield::Explosion, Playfield::MissileMask, 0); }},
        {"the waiting ones decoded", [](Playfield& p) { p.decodeWaitingPictures(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.need);
        Playfield playfield(nullptr);
        playfield.setOptions(Playfield::Explosion, PictureOption::AutoSize);
        playfield.place(Playfield::Explosion, {7, 9, 49, 57}, QImage(), false);
        int decodes = 0;
        playfield.setImageLater(Playfield::Explosion, [&decodes] {
            ++decodes;
            return picture(30, 10, qRgb(1, 2, 3), qRgb(1, 2, 3));
        });
        EXPECT_EQ(decodes, 0) << "not before it is needed";
        c.use(playfield);
        EXPECT_EQ(decodes, 1);
        EXPECT_EQ(playfield.picture(Playfield::Explosion).bounds.size(), QSize(30, 10)) << "it takes its size";
        EXPECT_EQ(playfield.picture(Playfield::Explosion).image.pixel(5, 5), qRgb(1, 2, 3));
        playfield.decodeWaitingPictures();
        EXPECT_EQ(decodes, 1) << "decoded once";
    }
}

// The view hides every picture the board does not show at each sync: a
// picture that stays hidden is not needed yet, and waits.
TEST(PlayfieldTest, AWaitingPictureKeptHiddenStaysWaiting)
{
    Playfield playfield(nullptr);
    playfield.place(Playfield::GameOver, {0, 0, 8, 8}, QImage(), false);
    int decodes = 0;
    playfield.setImageLater(Playfield::GameOver, [&decodes] {
        ++decodes;
        return picture(8, 8, qRgb(7, 8, 9), qRgb(7, 8, 9));
    });
    playfield.setShown(Playfield::GameOver, false);
    EXPECT_EQ(decodes, 0);
    playfield.setShown(Playfield::GameOver, true);
    EXPECT_EQ(decodes, 1) << "shown, it is needed";
    EXPECT_EQ(rendered(playfield).pixel(4, 4), qRgb(7, 8, 9));
}

TEST(PlayfieldTest, APictureSetWhileAnotherWaitsReplacesIt)
{
    Playfield playfield(nullptr);
    bool decoded = false;
    playfield.setImageLater(Playfield::GameOver, [&decoded] { return decoded = true, QImage(); });
    playfield.setImage(Playfield::GameOver, picture(3, 3, qRgb(4, 5, 6), qRgb(4, 5, 6)));
    playfield.decodeWaitingPictures();
    EXPECT_FALSE(decoded);
    EXPECT_EQ(playfield.picture(Playfield::GameOver).image.pixel(1, 1), qRgb(4, 5, 6));
}
