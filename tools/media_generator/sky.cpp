#include "sky.h"

#include "desert_geometry.h"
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
    float base;                     // flat underside
    float left, right, top, bottom; // bounds for skipping far pixels
};

// A cumulus: puffs heaped along a dome over a flat base.
Cloud cumulus(float centreX, float base, float width, float height, std::uint64_t seed)
{
    Prng random(seed);
    Cloud cloud{{}, base, centreX - width, centreX + width, base - height * 1.8f, base + 12.f};
    const int count = 6 + int(width / 14.f);
    for (int i = 0; i < count; ++i) {
        const float u = float(random.signedUnit());
        const float dome = std::sqrt(std::max(0.f, 1.f - u * u));
        const float radius = height * (0.28f + 0.3f * dome) * float(random.range(0.8, 1.2));
        const float top = base - height * dome * float(random.range(0.55, 0.9));
        cloud.puffs.push_back({centreX + u * width * 0.5f, top + radius * 0.55f, radius});
    }
    return cloud;
}

std::vector<Cloud> cloudBank()
{
    return {
        cumulus(112, 262, 210, 70, 1), cumulus(300, 214, 120, 56, 2), cumulus(246, 104, 80, 30, 3),
        cumulus(424, 172, 130, 58, 4), cumulus(30, 172, 70, 26, 5),   cumulus(180, 300, 200, 22, 6),
        cumulus(430, 292, 150, 24, 7), cumulus(360, 60, 60, 22, 8),
    };
}

float cloudDensity(const std::vector<Cloud>& clouds, float x, float y)
{
    float density = 0;
    for (const Cloud& cloud : clouds) {
        if (x < cloud.left || x > cloud.right || y < cloud.top || y > cloud.bottom)
            continue;
        float heap = 0;
        for (const Puff& puff : cloud.puffs) {
            const float dx = x - puff.x, dy = y - puff.y;
            heap += std::exp(-(dx * dx + dy * dy) / (puff.radius * puff.radius));
        }
        const float underside = smoothstep(cloud.base + 5.f, cloud.base - 12.f, y);
        density += heap * underside;
    }
    if (density <= 0.02f)
        return 0.f;
    const float billow = float(turbulence(x / 26.0, y / 20.0, kCloudSeed, 5));
    const float wisps = float(fractalNoise(x / 9.0, y / 7.0, kCloudSeed + 3, 3));
    return density * (0.55f + 0.9f * billow) + 0.12f * wisps;
}

Rgb skyGradient(const ScenePalette& palette, float x, float y)
{
    const float t = clamp01(y / desert::kHorizonY);
    Rgb colour = t < 0.55f ? mix(palette.skyTop, palette.skyMiddle, smoothstep(0.f, 0.55f, t))
                           : mix(palette.skyMiddle, palette.skyHorizon, std::pow((t - 0.55f) / 0.45f, 1.3f));
    // The sun's side of the sky is brighter.
    const float sunX = palette.festive ? 440.f : -160.f;
    const float sunY = palette.festive ? 312.f : -120.f;
    const float distance = std::hypot(x - sunX, (y - sunY) * 1.4f);
    const float glow = palette.festive ? 0.95f * std::exp(-distance / 110.f) : 0.3f * std::exp(-distance / 260.f);
    return screen(colour, Rgb{255, 236, 196} * glow);
}

float cirrus(float x, float y)
{
    const float band = smoothstep(10.f, 30.f, y) * smoothstep(80.f, 44.f, y) * smoothstep(100.f, 200.f, x);
    const float streak = float(fractalNoise(x / 110.0, y / 10.0, kCloudSeed + 11, 5));
    return band * smoothstep(0.05f, 0.45f, streak) * 0.45f;
}

} // namespace

void paintSky(QImage& canvas, const ScenePalette& palette)
{
    const std::vector<Cloud> clouds = cloudBank();
    const float stepX = palette.lightX * 5.f, stepY = palette.lightY * 5.f;
    const int skyBottom = std::min(canvas.height(), int(desert::kHorizonY) + 4);
    for (int y = 0; y < skyBottom; ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const float fx = float(x), fy = float(y);
            Rgb colour = skyGradient(palette, fx, fy);
            colour = mix(colour, palette.cloudLit, cirrus(fx, fy));

            const float density = cloudDensity(clouds, fx, fy);
            if (density > 0.f) {
                float towardsLight = 0;
                for (int i = 1; i <= 3; ++i)
                    towardsLight += cloudDensity(clouds, fx + stepX * float(i), fy + stepY * float(i));
                const float light = std::exp(-0.9f * towardsLight);
                Rgb cloud = mix(palette.cloudShade, palette.cloudLit, light);
                // Low clouds sit in thicker air.
                cloud = mix(cloud, palette.skyHorizon, 0.35f * smoothstep(150.f, 320.f, fy));
                colour = mix(colour, cloud, smoothstep(0.35f, 0.8f, density));
            }
            blendOver(canvas, x, y, colour, 1.f);
        }
}
