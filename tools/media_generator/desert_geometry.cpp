/*
 * Builds closed painter paths for the silhouettes of a butte, a pillar and a distant ridge. Edge
 * functions turn a height into a half width or an x, as a smooth profile plus noise; traceBetween
 * walks two such edges into a body, and weatheredTop makes a crown that is united with it.
 */
#include "desert_geometry.h"

#include "colour.h"
#include "noise.h"
#include "rock_shading.h"

#include <algorithm>
#include <cmath>

namespace desert {

namespace {

constexpr std::uint32_t kOutlineSeed = 41;

float ragged(float y, float scale, float amount, std::uint32_t seed)
{
    return amount * float(fractalNoise(0.5, y / scale, seed, 4));
}

// Traces a column-like shape from its left and right edge functions.
template <typename Left, typename Right>
QPainterPath traceBetween(float top, float bottom, Left left, Right right)
{
    QPainterPath path;
    path.moveTo(left(top), top);
    // Goes down the left side and back up the right, so the closing line runs along the top.
    for (float y = top; y <= bottom; y += 1.f)
        path.lineTo(left(y), y);
    for (float y = bottom; y >= top; y -= 1.f)
        path.lineTo(right(y), y);
    path.closeSubpath();
    return path;
}

// A cap is weathered, not ruler-flat: a low, uneven crown over its top edge.
QPainterPath weatheredTop(float left, float right, float top, std::uint32_t seed)
{
    QPainterPath crown;
    // Starts and ends 2 pixels below the top edge, so the crown overlaps the body and their union
    // leaves no seam.
    crown.moveTo(left, top + 2.f);
    for (float x = left; x <= right; x += 1.f) {
        const float across = (x - left) / (right - left);
        const float dome = std::sin(across * float(M_PI));
        crown.lineTo(x, top - dome * (2.f + 1.5f * float(fractalNoise(x / 6.0, 0.5, seed, 3))));
    }
    crown.lineTo(right, top + 2.f);
    crown.closeSubpath();
    return crown;
}

// Hard layers stand out of the cliff as ledges.
float ledges(float y, std::uint32_t seed, float amount) { return amount * layerHardness(0.f, y, seed); }

float pillarHalfWidth(float y)
{
    const float t = (y - kPillarTopY) / (kPillarBaseY - kPillarTopY);
    const float waist = 4.5f * float(fractalNoise(0.2, y / 45.0, kOutlineSeed + 3, 2));
    // The higher edge comes first to reverse the step: the cap adds 3 pixels down to y 104 and is
    // gone by y 108.
    const float cap = smoothstep(kPillarTopY + 16.f, kPillarTopY + 12.f, y) * 3.f;
    return 17.f + 5.f * t + waist + cap + ledges(y, kPillarRockSeed, 1.2f);
}

float pillarCentre(float y) { return kPillarCentreX + 2.5f * float(fractalNoise(0.7, y / 90.0, kOutlineSeed + 4, 2)); }

} // namespace

// The three pieces meet without a jump: 31.5 at the cap foot and 51.5 at the cliff foot, where
// both curves also widen by 0.5 a row. At y 330, t is 108 and the talus gives 51.5 + 54 + 29.2 =
// 134.7 before noise.
float butteHalfWidth(float y)
{
    float half;
    if (y < kButteCapFootY) {
        half = 30.f + 1.5f * (y - kButteTopY) / (kButteCapFootY - kButteTopY);
    } else if (y < kButteCliffFootY) {
        const float t = (y - kButteCapFootY) / (kButteCliffFootY - kButteCapFootY);
        half = 31.5f + 20.f * std::pow(t, 1.6f);
    } else {
        const float t = y - kButteCliffFootY;
        half = 51.5f + 0.5f * t + 0.0025f * t * t;
    }
    const float cliff = smoothstep(kButteCliffFootY + 20.f, kButteCliffFootY, y);
    return half + ledges(y, kButteRockSeed, 1.5f) * cliff + ragged(y, 9.f, 2.f, kOutlineSeed);
}

float pillarLeft(float y)
{
    const float mound = y > 286.f ? 0.014f * std::pow(y - 286.f, 2.f) : 0.f;
    return pillarCentre(y) - pillarHalfWidth(y) - mound + ragged(y, 5.f, 1.5f, kOutlineSeed + 1);
}

float pillarRight(float y)
{
    const float mound = y > 280.f ? 0.02f * std::pow(y - 280.f, 2.f) : 0.f;
    return pillarCentre(y) + pillarHalfWidth(y) + mound + ragged(y, 5.f, 1.5f, kOutlineSeed + 2);
}

QPainterPath butteOutline()
{
    // Both sides use the same ragged width, so the fixed 3 pixels and the 6 percent keep them from
    // mirroring exactly: a half width of 100 gives 103 and 106.
    auto left = [](float y) { return kButteCentreX - butteHalfWidth(y) - 3.f; };
    auto right = [](float y) { return kButteCentreX + butteHalfWidth(y) * 1.06f; };
    const QPainterPath body = traceBetween(kButteTopY, kButteBaseY, left, right);
    return body.united(weatheredTop(left(kButteTopY), right(kButteTopY), kButteTopY, kOutlineSeed + 5));
}

QPainterPath pillarOutline()
{
    const QPainterPath body = traceBetween(kPillarTopY, kPillarBaseY, pillarLeft, pillarRight);
    return body.united(weatheredTop(pillarLeft(kPillarTopY), pillarRight(kPillarTopY), kPillarTopY, kOutlineSeed + 6));
}

QPainterPath distantRidgeOutline()
{
    QPainterPath path;
    path.moveTo(0, kHorizonY + 2.f);
    for (int x = 0; x <= kSceneWidth; x += 2) {
        // Flat-topped mesas: a clipped, smoothed noise ridge.
        const double n = fractalNoise(x / 70.0, 3.3, kOutlineSeed + 9, 3);
        // Noise above about 0.27 clips to a flat top and below about -0.07 to low ground; noise of
        // 0 gives 0.2, which lifts the ridge 4 pixels.
        const double mesa = std::clamp(n * 3.0 + 0.2, 0.0, 1.0);
        const double bumps = 1.5 * fractalNoise(x / 9.0, 1.1, kOutlineSeed + 10, 2);
        path.lineTo(x, kHorizonY - 4.0 - 20.0 * mesa - bumps);
    }
    path.lineTo(kSceneWidth, kHorizonY + 2.f);
    path.closeSubpath();
    return path;
}

} // namespace desert
