/*
 * Paints the rock landforms. Each paint function turns an outline into a coverage field the size
 * of the canvas, and fillShaded asks a colour function for every covered pixel. The butte and
 * pillar work out both a cliff and a scree surface there, light the two, mix them by height and
 * add haze last. The noise takes only position and fixed seeds, so a pixel's colour does not
 * depend on drawing order.
 */
#include "landforms.h"

#include "desert_geometry.h"
#include "field.h"
#include "layer.h"
#include "noise.h"
#include "rock_shading.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::uint32_t kRidgeSeed = 303;
constexpr std::uint32_t kScreeSeed = 304;

// A point of rock: its colour before lighting and its surface normal.
struct Surface {
    Rgb albedo;
    float nx, ny, nz;
};

// Cliff face: layers, ledges with shadow beneath, joints, varnish streaks,
// rough to the touch.
Surface cliffFace(float x, float y, float facing, std::uint32_t seed)
{
    Rgb albedo = sandstone(x, y, seed);
    albedo = mix(albedo, Rgb{92, 54, 40}, 0.42f * desertVarnish(x, y, seed));
    // The two darkenings multiply, so a joint under a ledge is darker than either: both at 1 leave
    // 0.65 × 0.55, about 0.36 of the colour.
    albedo = albedo * (1.f - 0.35f * underLedge(x, y, seed)) * (1.f - 0.45f * jointCrack(x, y, seed));
    const float buttresses = float(fractalNoise(x / 7.0, y / 70.0, seed + 9, 3));
    // `facing` runs from -1 at the left edge to 1 at the right, giving the normal of a round
    // column. The extra 0.2 keeps it turned slightly to the viewer where the root falls to 0 at
    // the edges.
    return {albedo, facing * 0.9f + 0.25f * buttresses + 0.9f * roughnessSlopeX(x, y, seed),
            -0.1f - 1.5f * ledgeSlope(x, y, seed) + 0.9f * roughnessSlopeY(x, y, seed),
            std::sqrt(std::max(0.f, 1.f - facing * facing)) + 0.2f};
}

// Scree: ribs and gullies running down from `apex`, darker rubble washed
// down from the cliffs, paler fine debris lower down.
Surface scree(float x, float y, float facing, float apexX, float apexY, std::uint32_t seed)
{
    // Constant along a straight line from the apex, so noise over it fans out as ribs: 10 across
    // and 20 down gives 0.5, as does 20 and 40. The floor of 8 keeps the divisor positive at and
    // above the apex.
    const float angle = (x - apexX) / std::max(8.f, y - apexY);
    const float ribs = float(fractalNoise(angle * 30.0, y / 40.0, seed, 4));
    const float rills = float(turbulence(angle * 18.0, y / 60.0, seed + 3, 3));
    const float patches = float(fractalNoise(x / 12.0, y / 8.0, seed + 4, 3));
    const float grit = float(fractalNoise(x / 1.2, y / 1.2, seed + 1, 2));
    const float lower = smoothstep(apexY + 120.f, apexY + 220.f, y);
    Rgb albedo = mix(Rgb{176, 108, 70}, Rgb{206, 156, 112}, 0.1f + 0.55f * lower + 0.3f * patches);
    albedo = albedo * (1.f + 0.12f * grit) * (0.75f + 0.25f * smoothstep(0.f, 0.12f, rills));
    return {albedo, facing * 0.6f + 0.6f * ribs, -0.55f, 0.9f};
}

Rgb butteColour(float x, float y, const ScenePalette& palette)
{
    using namespace desert;
    const float u = std::clamp((x - kButteCentreX) / butteHalfWidth(y), -1.f, 1.f);
    const Surface cliff = cliffFace(x, y, u, kButteRockSeed);
    const Surface rubble = scree(x, y, u, kButteCentreX, kButteTopY - 60.f, kScreeSeed);

    // Below the cliffs the scree takes over, with a ragged boundary.
    const float edge = kButteCliffFootY - 4.f + 12.f * float(fractalNoise(x / 14.0, 0.5, kScreeSeed + 7, 3));
    // The noise behind `edge` varies only with x, so each column changes once from cliff to
    // rubble, over 14 pixels.
    const float t = smoothstep(edge - 4.f, edge + 10.f, y);
    const Rgb cliffLit = litSurface(cliff.albedo, cliff.nx, cliff.ny, cliff.nz, palette);
    const Rgb rubbleLit = litSurface(rubble.albedo, rubble.nx, rubble.ny, rubble.nz, palette);
    return hazed(mix(cliffLit, rubbleLit, t), 0.16f, palette);
}

Rgb pillarColour(float x, float y, const ScenePalette& palette)
{
    using namespace desert;
    const float left = pillarLeft(y), right = pillarRight(y);
    const float u = std::clamp((x - (left + right) / 2.f) / std::max(4.f, (right - left) / 2.f), -1.f, 1.f);
    const Surface cliff = cliffFace(x, y, u, kPillarRockSeed);
    const Surface rubble = scree(x, y, u, kPillarCentreX + 4.f, 250.f, kScreeSeed + 10);
    // Noise of 0.5 adds 4 to y, so the rubble starts at 276 in that column instead of 280.
    const float mound = smoothstep(280.f, 300.f, y + 8.f * float(fractalNoise(x / 10.0, 0.3, kScreeSeed + 11, 2)));
    const Rgb cliffLit = litSurface(cliff.albedo, cliff.nx, cliff.ny, cliff.nz, palette);
    const Rgb rubbleLit = litSurface(rubble.albedo, rubble.nx, rubble.ny, rubble.nz, palette);
    return hazed(mix(cliffLit, rubbleLit, mound), 0.05f, palette);
}

Rgb ridgeColour(float x, float y, const ScenePalette& palette)
{
    const float strata = float(fractalNoise(x / 40.0, y / 2.5, kRidgeSeed, 3));
    const float face = float(fractalNoise(x / 18.0, 0.5, kRidgeSeed + 1, 3));
    const Rgb albedo = Rgb{176, 118, 94} * (1.f + 0.1f * strata);
    const Rgb colour = litSurface(albedo, face * 0.8f, -0.3f, 0.8f, palette);
    // Haze thins from 0.62 at 26 pixels above the horizon to 0.5 at the horizon itself.
    const float depth = smoothstep(desert::kHorizonY - 26.f, desert::kHorizonY, y);
    return hazed(colour, 0.62f - 0.12f * depth, palette);
}

// The foot of a landform melts into the ground instead of ending on a line.
void fadeFoot(Field& coverage, float fadeStart, float fadeEnd)
{
    for (int y = 0; y < coverage.height(); ++y) {
        // The larger y goes first to make the ramp fall, from full coverage at fadeStart to none
        // at fadeEnd.
        const float keep = smoothstep(fadeEnd, fadeStart, float(y));
        for (int x = 0; x < coverage.width(); ++x)
            coverage.at(x, y) *= keep;
    }
}

} // namespace

void paintDistantRidge(QImage& canvas, const ScenePalette& palette)
{
    const Field coverage = coverageOf(desert::distantRidgeOutline(), canvas.size());
    fillShaded(canvas, coverage, [&](int x, int y) { return ridgeColour(float(x), float(y), palette); });
}

void paintButte(QImage& canvas, const ScenePalette& palette)
{
    Field coverage = coverageOf(desert::butteOutline(), canvas.size());
    // Must come before the fill, which uses coverage as opacity.
    fadeFoot(coverage, desert::kButteBaseY - 16.f, desert::kButteBaseY);
    fillShaded(canvas, coverage, [&](int x, int y) { return butteColour(float(x), float(y), palette); });
}

void paintPillar(QImage& canvas, const ScenePalette& palette)
{
    Field coverage = coverageOf(desert::pillarOutline(), canvas.size());
    fadeFoot(coverage, desert::kPillarBaseY - 14.f, desert::kPillarBaseY);
    fillShaded(canvas, coverage, [&](int x, int y) { return pillarColour(float(x), float(y), palette); });
}
