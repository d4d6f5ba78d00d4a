#include "landforms.h"

#include "desert_geometry.h"
#include "field.h"
#include "layer.h"
#include "noise.h"
#include "rock_shading.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::uint32_t kButteSeed = 101;
constexpr std::uint32_t kPillarSeed = 202;
constexpr std::uint32_t kRidgeSeed = 303;

// Scree on a cone: gullies run down from the summit, so the texture follows
// the angle around the apex.
float gullies(float x, float y, float apexX, float apexY, std::uint32_t seed)
{
    const float angle = (x - apexX) / std::max(8.f, y - apexY);
    return float(fractalNoise(angle * 9.0, y / 60.0, seed, 4));
}

Rgb butteColour(float x, float y, const ScenePalette& palette)
{
    using namespace desert;
    const float half = butteHalfWidth(y);
    const float u = std::clamp((x - kButteCentreX) / half, -1.f, 1.f);
    const float taper = std::sqrt(std::max(0.f, 1.f - u * u));

    // Below the cliff the scree takes over, with a ragged boundary.
    const float screeEdge = kButteCliffFootY + 10.f * float(fractalNoise(x / 14.0, 0.5, kButteSeed + 7, 3));
    const float scree = smoothstep(screeEdge - 6.f, screeEdge + 14.f, y);
    const float capRock = smoothstep(kButteTopY + 24.f, kButteTopY + 18.f, y);

    const float g = gullies(x, y, kButteCentreX, kButteTopY - 70.f, kButteSeed + 3);
    const float streaks = float(fractalNoise(x / 2.5, y / 24.0, kButteSeed + 4, 3));

    Rgb albedo = sandstone(x, y, kButteSeed);
    const Rgb debris = mix(Rgb{196, 140, 96}, Rgb{168, 104, 66}, 0.5f + 0.6f * g) *
                       (1.f + 0.1f * float(fractalNoise(x / 1.3, y / 1.3, kButteSeed + 9, 2)));
    albedo = mix(albedo, debris, scree);
    albedo = mix(albedo, Rgb{140, 104, 84} * (1.f + 0.1f * streaks), 0.6f * capRock);

    // Steep cliffs face out; the scree leans back towards the sky.
    const float lean = 0.12f + 0.5f * scree;
    float nx = u * (1.f - lean) + 0.35f * (streaks * (1.f - scree) + g * scree);
    float ny = -lean - 2.5f * strataRelief(x, y, kButteSeed) * (1.f - scree);
    float nz = taper * (1.f - lean) + 0.2f;
    Rgb colour = litSurface(albedo, nx, ny, nz, palette);

    // A dark line where the cap overhangs the softer rock.
    const float underCap = std::exp(-std::pow((y - (kButteTopY + 22.f)) / 2.f, 2.f));
    colour = colour * (1.f - 0.35f * underCap);
    return hazed(colour, 0.16f, palette);
}

Rgb pillarColour(float x, float y, const ScenePalette& palette)
{
    using namespace desert;
    const float left = pillarLeft(y), right = pillarRight(y);
    const float centre = (left + right) / 2.f, half = std::max(4.f, (right - left) / 2.f);
    const float u = std::clamp((x - centre) / half, -1.f, 1.f);

    const float mound = smoothstep(282.f, 304.f, y + 8.f * float(fractalNoise(x / 10.0, 0.3, kPillarSeed + 6, 2)));
    const float capRock = smoothstep(kPillarTopY + 16.f, kPillarTopY + 11.f, y);
    const float cracks = float(fractalNoise(x / 2.2, y / 30.0, kPillarSeed + 4, 3));
    const float g = gullies(x, y, kPillarCentreX + 4.f, 250.f, kPillarSeed + 3);

    Rgb albedo = sandstone(x, y, kPillarSeed);
    const Rgb debris = mix(Rgb{190, 130, 88}, Rgb{160, 98, 62}, 0.5f + 0.6f * g);
    albedo = mix(albedo, debris, mound);
    albedo = mix(albedo, Rgb{128, 96, 80} * (1.f + 0.12f * cracks), 0.7f * capRock);

    const float lean = 0.06f + 0.5f * mound;
    const float nx = u * (1.f - lean) + 0.45f * (cracks * (1.f - mound) + g * mound);
    const float ny = -lean - 2.5f * strataRelief(x, y, kPillarSeed) * (1.f - mound);
    const float nz = std::sqrt(std::max(0.f, 1.f - u * u)) + 0.15f;
    Rgb colour = litSurface(albedo, nx, ny, nz, palette);
    const float underCap = std::exp(-std::pow((y - (kPillarTopY + 15.f)) / 1.8f, 2.f));
    colour = colour * (1.f - 0.4f * underCap);
    return hazed(colour, 0.05f, palette);
}

Rgb ridgeColour(float x, float y, const ScenePalette& palette)
{
    const float strata = float(fractalNoise(x / 40.0, y / 2.5, kRidgeSeed, 3));
    const float face = float(fractalNoise(x / 18.0, 0.5, kRidgeSeed + 1, 3));
    const Rgb albedo = Rgb{176, 118, 94} * (1.f + 0.1f * strata);
    const Rgb colour = litSurface(albedo, face * 0.8f, -0.3f, 0.8f, palette);
    const float depth = smoothstep(desert::kHorizonY - 26.f, desert::kHorizonY, y);
    return hazed(colour, 0.62f - 0.12f * depth, palette);
}

// The foot of a landform melts into the ground instead of ending on a line.
void fadeFoot(Field& coverage, float fadeStart, float fadeEnd)
{
    for (int y = 0; y < coverage.height(); ++y) {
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
    fadeFoot(coverage, desert::kButteBaseY - 16.f, desert::kButteBaseY);
    fillShaded(canvas, coverage, [&](int x, int y) { return butteColour(float(x), float(y), palette); });
}

void paintPillar(QImage& canvas, const ScenePalette& palette)
{
    Field coverage = coverageOf(desert::pillarOutline(), canvas.size());
    fadeFoot(coverage, desert::kPillarBaseY - 14.f, desert::kPillarBaseY);
    fillShaded(canvas, coverage, [&](int x, int y) { return pillarColour(float(x), float(y), palette); });
}
