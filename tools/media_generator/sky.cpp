/*
 * Builds a map of cloud density, then colours the sky from it pixel by pixel. Seeded puffs are
 * added into one field and roughened with noise; the field is finished and blurred before the
 * pixel loop starts, because the lighting reads neighbouring pixels. Each pixel is layered back to
 * front: gradient and glow, cirrus, then cumulus. The seeds are fixed, so a palette changes
 * colours and light but not the clouds' shapes.
 */
#include "sky.h"

#include "desert_geometry.h"
#include "field.h"
#include "layer.h"
#include "noise.h"
#include "prng.h"

#include <cmath>
#include <vector>

namespace {

constexpr std::uint32_t kCloudSeed = 7;

struct Puff {
    float x, y, radius;
};

struct Cloud {
    std::vector<Puff> puffs;
    float base; // the flat underside
};

// A cumulus: big puffs heaped in a dome over a flat base, smaller ones
// bulging from its upper surface (the cauliflower look).
Cloud cumulus(float centreX, float base, float width, float height, std::uint64_t seed)
{
    // Each cloud has its own generator, so adding or reordering draws below reshapes the later
    // puffs of every cloud but does not carry over from one cloud to the next.
    Prng random(seed);
    Cloud cloud{{}, base};
    // Puff counts grow with the width: 200 pixels give 8 big and 22 small ones.
    const int big = 3 + int(width / 40.f);
    for (int i = 0; i < big; ++i) {
        // Holding u within 0.8 keeps `dome` at 0.6 or more, so the big puffs stay large even near
        // the cloud's ends.
        const float u = float(random.signedUnit()) * 0.8f;
        const float dome = std::sqrt(std::max(0.f, 1.f - u * u));
        const float radius = height * (0.45f + 0.25f * dome) * float(random.range(0.85, 1.15));
        cloud.puffs.push_back({centreX + u * width * 0.5f, base - radius * 0.55f * dome, radius});
    }
    const int small = 6 + int(width / 12.f);
    for (int i = 0; i < small; ++i) {
        const float u = float(random.signedUnit());
        const float dome = std::sqrt(std::max(0.f, 1.f - u * u));
        const float radius = height * float(random.range(0.16, 0.3)) * (0.6f + 0.5f * dome);
        const float top = base - height * dome * float(random.range(0.75, 1.0));
        // The centre lies half a radius below the chosen surface point, so half the radius bulges
        // out above it.
        cloud.puffs.push_back({centreX + u * width * 0.5f, top + radius * 0.5f, radius});
    }
    return cloud;
}

std::vector<Cloud> cloudBank()
{
    return {
        cumulus(112, 262, 200, 74, 1), cumulus(306, 216, 120, 60, 2), cumulus(250, 104, 74, 30, 3),
        cumulus(430, 176, 120, 60, 4), cumulus(24, 176, 64, 28, 5), cumulus(356, 56, 56, 20, 8),
    };
}

// How much cloud there is at each point of the sky.
Field cloudDensity(QSize size)
{
    Field density(size.width(), size.height());
    for (const Cloud& cloud : cloudBank())
        for (const Puff& puff : cloud.puffs) {
            // The puff's box is cut to the picture; a puff wholly outside leaves an empty range
            // and the loops do nothing.
            const int left = std::max(0, int(puff.x - puff.radius)), right = std::min(size.width() - 1, int(puff.x + puff.radius));
            const int top = std::max(0, int(puff.y - puff.radius)), bottom = std::min(size.height() - 1, int(puff.y + puff.radius));
            for (int y = top; y <= bottom; ++y)
                for (int x = left; x <= right; ++x) {
                    const float u = std::hypot(float(x) - puff.x, float(y) - puff.y) / puff.radius;
                    if (u >= 1.f)
                        continue;
                    // The edges run from high to low because y grows downwards: full density 10
                    // pixels above the base, none 4 pixels below it. This cuts the round puffs off
                    // flat.
                    const float underside = smoothstep(cloud.base + 4.f, cloud.base - 10.f, float(y));
                    // The weight falls smoothly from 1 at the centre to 0 at the rim, and
                    // overlapping puffs add up, so density can exceed 1.
                    density.at(x, y) += (1.f - u * u) * (1.f - u * u) * underside;
                }
        }
    // Turbulence breaks the puffs into billows and frays their edges.
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            float& d = density.at(x, y);
            // Empty sky is skipped so that the fray noise cannot create specks of cloud away from
            // the puffs.
            if (d <= 0.f)
                continue;
            const float billow = 0.5f + 0.5f * float(fractalNoise(x / 20.0, y / 15.0, kCloudSeed, 4, 0.45));
            const float fray = float(fractalNoise(x / 5.0, y / 4.0, kCloudSeed + 3, 3));
            // Billows scale the density by about 0.3 to 1.6. Fray can push a thin edge below zero,
            // which paintSky() treats as clear sky.
            d = d * (0.3f + 1.3f * billow) + 0.1f * fray;
        }
    return density;
}

Rgb skyGradient(const ScenePalette& palette, float x, float y)
{
    // 0 at the top and 1 at the horizon, held at 1 below it. Both branches give skyMiddle at 0.55,
    // so no seam shows.
    const float t = clamp01(y / desert::kHorizonY);
    const Rgb colour = t < 0.55f ? mix(palette.skyTop, palette.skyMiddle, smoothstep(0.f, 0.55f, t))
                                 : mix(palette.skyMiddle, palette.skyHorizon, std::pow((t - 0.55f) / 0.45f, 1.3f));
    // The sun's side of the sky is brighter.
    const float distance = std::hypot(x - palette.sunX, (y - palette.sunY) * 1.4f);
    // The festive glow is stronger but tighter: 110 pixels from the sun it has dropped to about
    // 0.35. The vertical stretch of 1.4 above makes it wider than tall.
    const float glow = palette.festive ? 0.95f * std::exp(-distance / 110.f) : 0.3f * std::exp(-distance / 260.f);
    return screen(colour, Rgb{255, 236, 196} * glow);
}

float cirrus(float x, float y)
{
    // Limits the streaks to a high strip, fading in over y 10 to 30 and out over 44 to 80, and
    // keeps them off the left side.
    const float band = smoothstep(10.f, 30.f, y) * smoothstep(80.f, 44.f, y) * smoothstep(100.f, 200.f, x);
    const float streak = float(fractalNoise(x / 110.0, y / 10.0, kCloudSeed + 11, 5));
    return band * smoothstep(0.05f, 0.45f, streak) * 0.45f;
}

// Direction from a point of the sky towards the sun.
struct Towards {
    float x, y;
};

Towards towardsSun(int x, int y, const ScenePalette& palette)
{
    const float dx = palette.sunX - float(x), dy = palette.sunY - float(y);
    // The minimum of 1 avoids dividing by zero at the sun's own pixel, where the direction becomes
    // (0, 0).
    const float length = std::max(1.f, std::hypot(dx, dy));
    return {dx / length, dy / length};
}

// Light reaching a point inside a cloud: less the more cloud lies between
// it and the sun.
float sunlightThrough(const Field& density, int x, int y, const ScenePalette& palette)
{
    const Towards sun = towardsSun(x, y, palette);
    float between = 0;
    // Eight samples, 3 pixels apart, reach 24 pixels towards the sun. A density of 1 at all of
    // them leaves exp(-2.56), about 0.08 of the light.
    for (int i = 1; i <= 8; ++i)
        between += density.clampedAt(x + int(std::lround(sun.x * 3.f * float(i))),
                                     y + int(std::lround(sun.y * 3.f * float(i))));
    return std::exp(-0.32f * between);
}

// Each billow is a bulge lit on its sunny side: the slope of the density
// stands in for the surface's normal.
float billowLight(const Field& smooth, int x, int y, const ScenePalette& palette)
{
    const float gx = smooth.clampedAt(x + 1, y) - smooth.clampedAt(x - 1, y);
    const float gy = smooth.clampedAt(x, y + 1) - smooth.clampedAt(x, y - 1);
    const Towards sun = towardsSun(x, y, palette);
    // The constant nz keeps the length above zero where the density is flat; such a spot gets
    // about 0.84. A smaller nz would make the slopes count for more.
    const float nx = -gx, ny = -gy, nz = 0.12f;
    const float length = std::sqrt(nx * nx + ny * ny + nz * nz);
    const float dot = (nx * sun.x + ny * sun.y + nz * 0.7f) / (length * std::sqrt(1.f + 0.49f));
    return clamp01(0.5f + 0.6f * dot);
}

} // namespace

void paintSky(QImage& canvas, const ScenePalette& palette)
{
    const int skyBottom = std::min(canvas.height(), int(desert::kHorizonY) + 4);
    const Field density = cloudDensity(QSize(canvas.width(), skyBottom));
    // The wide blur tells how deep in a cloud a pixel lies; the narrow one removes fine fray so
    // that billowLight() gets steady slopes. Shadows use the unblurred density.
    const Field ambient = blurred(density, 10);
    const Field smooth = blurred(density, 4);
    for (int y = 0; y < skyBottom; ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const float fx = float(x), fy = float(y);
            Rgb colour = skyGradient(palette, fx, fy);
            colour = mix(colour, palette.cloudLit, cirrus(fx, fy));

            const float d = density.at(x, y);
            if (d > 0.f) {
                const float light = 0.55f * sunlightThrough(density, x, y, palette) +
                                    0.45f * billowLight(smooth, x, y, palette);
                // Deep inside a big cloud the sky's own light is shut out too.
                const float open = std::exp(-0.5f * ambient.at(x, y));
                Rgb cloud = mix(palette.cloudShade, palette.cloudLit, clamp01(0.1f + light));
                cloud = cloud * (0.82f + 0.18f * open);
                // Low clouds sit in thicker air.
                cloud = mix(cloud, palette.skyHorizon, 0.3f * smoothstep(150.f, 320.f, fy));
                // Density below 0.18 stays invisible and above 0.62 hides the sky, which gives the
                // clouds soft rims.
                colour = mix(colour, cloud, smoothstep(0.18f, 0.62f, d));
            }
            blendOver(canvas, x, y, colour, 1.f);
        }
}
