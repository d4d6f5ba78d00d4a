#include "desert_geometry.h"

#include "noise.h"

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
    for (float y = top; y <= bottom; y += 1.f)
        path.lineTo(left(y), y);
    for (float y = bottom; y >= top; y -= 1.f)
        path.lineTo(right(y), y);
    path.closeSubpath();
    return path;
}

} // namespace

float butteHalfWidth(float y)
{
    const float capTop = kButteTopY;
    const float capFoot = kButteTopY + 22.f;
    float half;
    if (y < capFoot) {
        half = 23.f + 2.f * (y - capTop) / (capFoot - capTop);
    } else if (y < kButteCliffFootY) {
        const float t = (y - capFoot) / (kButteCliffFootY - capFoot);
        half = 25.f + 15.f * t * t + 4.f * t;
    } else {
        const float t = y - kButteCliffFootY;
        half = 44.f + 0.0045f * t * t + 0.15f * t;
    }
    return half + ragged(y, 9.f, 2.2f, kOutlineSeed);
}

float pillarLeft(float y)
{
    const float t = (y - kPillarTopY) / (kPillarBaseY - kPillarTopY);
    const float mound = y > 286.f ? 0.014f * std::pow(y - 286.f, 2.f) : 0.f;
    const float cap = y < kPillarTopY + 14.f ? -3.f : 0.f;
    return kPillarCentreX - 17.f - 6.f * t - mound + cap + ragged(y, 6.f, 2.5f, kOutlineSeed + 1);
}

float pillarRight(float y)
{
    const float t = (y - kPillarTopY) / (kPillarBaseY - kPillarTopY);
    const float mound = y > 280.f ? 0.02f * std::pow(y - 280.f, 2.f) : 0.f;
    const float cap = y < kPillarTopY + 14.f ? 3.f : 0.f;
    return kPillarCentreX + 16.f + 8.f * t + mound + cap + ragged(y, 6.f, 2.5f, kOutlineSeed + 2);
}

QPainterPath butteOutline()
{
    return traceBetween(
        kButteTopY, kButteBaseY, [](float y) { return kButteCentreX - butteHalfWidth(y) - 3.f; },
        [](float y) { return kButteCentreX + butteHalfWidth(y) * 1.06f; });
}

QPainterPath pillarOutline()
{
    QPainterPath path = traceBetween(kPillarTopY, kPillarBaseY, pillarLeft, pillarRight);
    // The cap's top is weathered, not ruler-flat.
    QPainterPath top;
    top.moveTo(pillarLeft(kPillarTopY), kPillarTopY + 1.f);
    top.cubicTo(kPillarCentreX - 10.f, kPillarTopY - 4.f, kPillarCentreX + 8.f, kPillarTopY - 3.f,
                pillarRight(kPillarTopY), kPillarTopY + 1.f);
    top.closeSubpath();
    return path.united(top);
}

QPainterPath distantRidgeOutline()
{
    QPainterPath path;
    path.moveTo(0, kHorizonY + 2.f);
    for (int x = 0; x <= kSceneWidth; x += 2) {
        // Flat-topped mesas: a clipped, smoothed noise ridge.
        const double n = fractalNoise(x / 70.0, 3.3, kOutlineSeed + 9, 3);
        const double mesa = std::clamp(n * 3.0 + 0.2, 0.0, 1.0);
        const double bumps = 1.5 * fractalNoise(x / 9.0, 1.1, kOutlineSeed + 10, 2);
        path.lineTo(x, kHorizonY - 4.0 - 20.0 * mesa - bumps);
    }
    path.lineTo(kSceneWidth, kHorizonY + 2.f);
    path.closeSubpath();
    return path;
}

} // namespace desert
