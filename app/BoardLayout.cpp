/*
 * Works out the board's fixed pixel positions: the number buttons by arithmetic, the scene
 * pictures from a table whose character place and missile height come from the animation geometry.
 */
#include "BoardLayout.h"

namespace BoardLayout {

// Fills rows from the left, 50 pixels apart, which leaves a gap of 5 between the 45-pixel buttons.
// Index 4 gives column 1, row 1, so (405, 66); index 9 stands alone in the fourth row at (355,
// 166). The index is not checked.
QRect numberButton(int index)
{
    constexpr QPoint kFirst(355, 16);
    constexpr int kColumns = 3;
    constexpr int kPitch = 50;
    constexpr int kSize = 45;
    return QRect(kFirst.x() + kPitch * (index % kColumns), kFirst.y() + kPitch * (index / kColumns), kSize, kSize);
}

// The missile's sprite and mask share one width and height, as do the banner's, since composeFrame
// is given them as a pair.
std::vector<ScenePicturePlace> scenePictures(const AnimationGeometry& geometry)
{
    using P = Playfield;
    using L = LayoutPicture;
    constexpr PictureOptions kAutoSize = PictureOption::AutoSize;
    const PictureOptions kSprite = PictureOption::AutoSize | PictureOption::Transparent;
    const PictureOptions kScaled = PictureOption::Proportional;
    const PictureOptions kScaledSprite = PictureOption::Transparent | PictureOption::Proportional;
    return {
        {P::Landscape, {0, 0, 350, 468}, L::Landscape, true, kAutoSize},
        {P::Character, {geometry.characterTopLeft, QSize(178, 178)}, L::Character, true, kSprite},
        {P::Explosion, {16, 256, 178, 153}, L::Explosion, false, kSprite},
        {P::GameOver, {8, 200, 388, 82}, L::GameOver, false, kSprite},
        {P::Title, {24, 104, 465, 89}, L::Title, true, kScaledSprite},
        {P::Logo, {264, 336, 241, 41}, L::Credit, true, kScaled},
        {P::CleanLandscape, {432, 24, 49, 57}, std::nullopt, false, kAutoSize},
        {P::BackBuffer, {432, 224, 48, 48}, std::nullopt, false, {}},
        {P::MissileSprite, {144, 8, 58, geometry.missileHeight}, L::MissileSprite, false, kAutoSize},
        {P::MissileMask, {224, 8, 58, geometry.missileHeight}, L::MissileMask, false, kAutoSize},
        {P::BannerSprite, {8, 24, 345, 91}, L::BannerSprite, false, kAutoSize},
        {P::BannerMask, {200, 136, 345, 91}, L::BannerMask, false, kAutoSize},
    };
}

}  // namespace BoardLayout
