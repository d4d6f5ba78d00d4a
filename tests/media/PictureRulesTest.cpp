// The drawing rules the game's pictures follow: transparent colours, the
// sprite/mask pairs, and files that must be exact copies of each other.

#include "BitmapReader.h"
#include "MediaCatalogue.h"

#include <gtest/gtest.h>
#include <queue>

namespace {

std::string nameOf(const testing::TestParamInfo<MediaFile>& info) { return testNameOf(info.param); }

// Gives black for Key::None as well, so entries without a key must be filtered out before this is
// asked.
Pixel keyColour(Key key) { return key == Key::White ? kPureWhite : kPureBlack; }

bool isPureWhite(Pixel p) { return p == kPureWhite; }

class KeyedPicture : public testing::TestWithParam<MediaFile> {};

TEST_P(KeyedPicture, BackgroundIsTheTransparentColour)
{
    const MediaFile& file = GetParam();
    const std::optional<Picture> picture = Picture::read(builtBytes(file.path));
    ASSERT_TRUE(picture) << file.path << " is missing or no 24-bit bitmap";
    const Pixel key = keyColour(file.key);
    // Pictures are addressed from the top left, so the bottom-left pixel is at (0, height - 1).
    const int right = picture->width() - 1, bottom = picture->height() - 1;
    EXPECT_EQ(picture->at(0, bottom), key) << "bottom-left pixel names the transparent colour";
    EXPECT_EQ(picture->at(0, 0), key);
    EXPECT_EQ(picture->at(right, 0), key);
    EXPECT_EQ(picture->at(right, bottom), key);
}

INSTANTIATE_TEST_SUITE_P(Media, KeyedPicture,
                         testing::ValuesIn(catalogueWhere([](const MediaFile& f) { return f.key != Key::None; })),
                         nameOf);

// Runs for entries with keyOnlyAroundFigure; the test floods the key colour inwards from the
// border and then looks for key pixels the flood missed.
class FigureOnKey : public testing::TestWithParam<MediaFile> {};

// Every key-coloured pixel must be reachable from the border through key
// colour: a key-coloured pixel inside the figure would let the playfield show
// through it.
TEST_P(FigureOnKey, KeyColourOnlyAroundTheFigure)
{
    const MediaFile& file = GetParam();
    const std::optional<Picture> picture = Picture::read(builtBytes(file.path));
    ASSERT_TRUE(picture) << file.path << " is missing or no 24-bit bitmap";
    const Pixel key = keyColour(file.key);
    const int w = picture->width(), h = picture->height();
    // One flag per pixel, row by row, at index y * w + x.
    std::vector<bool> reached(std::size_t(w) * std::size_t(h), false);
    std::queue<std::pair<int, int>> pending;
    // Does all the checks, so callers may pass points outside the picture. The bounds are tested
    // before the flag and the pixel are read, and a pixel is marked as it is queued, so it enters
    // the queue at most once and the flood ends.
    auto visit = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h || reached[std::size_t(y * w + x)] || picture->at(x, y) != key)
            return;
        reached[std::size_t(y * w + x)] = true;
        pending.push({x, y});
    };
    // The flood starts from the whole border, as the figure may cut the background into separate
    // parts.
    for (int x = 0; x < w; ++x) {
        visit(x, 0);
        visit(x, h - 1);
    }
    for (int y = 0; y < h; ++y) {
        visit(0, y);
        visit(w - 1, y);
    }
    while (!pending.empty()) {
        // Copies the point, which therefore outlives the pop.
        const auto [x, y] = pending.front();
        pending.pop();
        // Spreads to the four direct neighbours only: a key pixel that touches the background just
        // at a corner counts as enclosed.
        visit(x + 1, y);
        visit(x - 1, y);
        visit(x, y + 1);
        visit(x, y - 1);
    }
    int enclosed = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (picture->at(x, y) == key && !reached[std::size_t(y * w + x)]) {
                // Reports the position of the first such pixel alone, so a large hole does not
                // flood the output; the total is checked at the end.
                if (enclosed++ == 0)
                    ADD_FAILURE() << "first enclosed key-coloured pixel at " << x << ", " << y;
            }
    EXPECT_EQ(enclosed, 0);
}

INSTANTIATE_TEST_SUITE_P(Media, FigureOnKey,
                         testing::ValuesIn(catalogueWhere([](const MediaFile& f) { return f.keyOnlyAroundFigure; })),
                         nameOf);

// Runs for pictures that name a sprite in maskOf and compares the two pixel by pixel.
class SpriteMask : public testing::TestWithParam<MediaFile> {};

// Drawn as sprite XOR (mask AND NOT background): where the mask is white the
// sprite must be white, or the object's colours would be mixed into the
// background; where the object is, the mask must be black.
TEST_P(SpriteMask, MaskIsBlackUnderTheObjectAndWhiteOnlyOverWhite)
{
    const MediaFile& file = GetParam();
    const std::optional<Picture> mask = Picture::read(builtBytes(file.path));
    const std::optional<Picture> sprite = Picture::read(builtBytes(file.maskOf));
    ASSERT_TRUE(mask) << file.path << " is missing or no 24-bit bitmap";
    ASSERT_TRUE(sprite) << file.maskOf << " is missing or no 24-bit bitmap";
    // The loops use one position for both pictures, so different sizes end the test here.
    ASSERT_EQ(mask->width(), sprite->width());
    ASSERT_EQ(mask->height(), sprite->height());

    // True when the pixel and its eight neighbours are all not white, which means it lies inside
    // the object and not on its rim. Clamping repeats the border pixels, so the picture's edge
    // does not itself count as rim.
    auto objectAround = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = std::clamp(x + dx, 0, sprite->width() - 1), ny = std::clamp(y + dy, 0, sprite->height() - 1);
                if (isPureWhite(sprite->at(nx, ny)))
                    return false;
            }
        return true;
    };
    int objectPixels = 0, showingThrough = 0, notBlackInside = 0, colouredMask = 0;
    for (int y = 0; y < mask->height(); ++y)
        for (int x = 0; x < mask->width(); ++x) {
            const Pixel m = mask->at(x, y), s = sprite->at(x, y);
            // Each comparison adds 1 or 0; a grey has three equal channels.
            colouredMask += (m.r != m.g || m.g != m.b);
            // Where the sprite is white there is no object, and the mask may hold any grey.
            if (isPureWhite(s))
                continue;
            ++objectPixels;
            // Take a background of 100, whose NOT is 155. Under a white mask, white gives 255 XOR
            // 155 = 100, the background again, but a sprite value of 200 gives 83, which is
            // neither colour.
            showingThrough += isPureWhite(m);
            // Rim pixels may have a grey mask, which allows soft edges; further in, it must be
            // pure black.
            notBlackInside += objectAround(x, y) && m != kPureBlack;
        }
    EXPECT_EQ(showingThrough, 0) << "sprite pixels that are not white under a white mask";
    EXPECT_EQ(notBlackInside, 0) << "mask pixels inside the object that are not black";
    EXPECT_EQ(colouredMask, 0) << "a mask holds only black, white and greys";
    // An all-white sprite would pass the other checks, so more than a tenth of it must be object:
    // at least 581 pixels of 58 x 100.
    EXPECT_GT(objectPixels, mask->width() * mask->height() / 10) << "the sprite shows hardly any object";
}

INSTANTIATE_TEST_SUITE_P(Media, SpriteMask,
                         testing::ValuesIn(catalogueWhere([](const MediaFile& f) { return f.maskOf != nullptr; })),
                         nameOf);

class SameBytes : public testing::TestWithParam<MediaFile> {};

// The data folder repeats some layout pictures; the game swaps one for the
// other, so a difference would show as a jump.
TEST_P(SameBytes, IsAnExactCopy)
{
    const MediaFile& file = GetParam();
    const QByteArray copy = builtBytes(file.path);
    // Two missing files would both read as empty and compare equal. If only the original is
    // missing, the comparison below fails.
    ASSERT_FALSE(copy.isEmpty()) << file.path << " is missing";
    EXPECT_TRUE(copy == builtBytes(file.sameBytesAs)) << file.path << " differs from " << file.sameBytesAs;
}

INSTANTIATE_TEST_SUITE_P(Media, SameBytes,
                         testing::ValuesIn(catalogueWhere([](const MediaFile& f) { return f.sameBytesAs != nullptr; })),
                         nameOf);

} // namespace
