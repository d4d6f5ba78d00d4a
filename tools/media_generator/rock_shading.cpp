/*
 * Describes sandstone at a point by sampling noise stretched to suit each feature, and lights it.
 * layerHardness() is the base: the colour, the ledge slopes and the shade under ledges are read
 * from it, so they line up as long as they are given the same seed. Fixed offsets to that seed
 * keep the other patterns independent of the layers.
 */
#include "rock_shading.h"

#include "noise.h"

#include <cmath>

float layerHardness(float x, float y, std::uint32_t seed)
{
    // The warp varies only with x and moves the layers up or down by roughly 3 pixels at most, so
    // they undulate instead of running dead level.
    const float warp = 3.f * float(fractalNoise(x / 90.0, 0.3, seed + 5, 2));
    const float layers = float(fractalNoise(0.37, (y + warp) / 10.0, seed, 3));
    return smoothstep(0.22f, 0.42f, layers);
}

Rgb sandstone(float x, float y, std::uint32_t seed)
{
    const Rgb soft{170, 94, 60}, hard{200, 146, 106};
    const float drift = float(fractalNoise(x / 60.0, y / 40.0, seed + 6, 3));
    const float bedding = float(fractalNoise(x / 200.0, y / 4.0, seed + 7, 3));
    const float patches = float(fractalNoise(x / 9.0, y / 7.0, seed + 1, 3));
    const float rough = float(fractalNoise(x / 1.6, y / 1.6, seed + 2, 2));
    const Rgb colour = mix(soft, hard, layerHardness(x, y, seed) * 0.7f + 0.3f * bedding);
    return colour * (1.f + 0.1f * drift + 0.12f * patches + 0.08f * rough);
}

float jointCrack(float x, float y, std::uint32_t seed)
{
    const float joint = float(fractalNoise(x / 5.0, y / 50.0, seed + 10, 3));
    const float open = smoothstep(-0.2f, 0.3f, float(fractalNoise(x / 20.0, y / 14.0, seed + 11, 2)));
    // A crack follows the line where the noise crosses zero: 1 at zero, gone once its size reaches
    // 0.05. `open` interrupts it along its length.
    return (1.f - smoothstep(0.f, 0.05f, std::fabs(joint))) * open;
}

float roughnessSlopeX(float x, float y, std::uint32_t seed)
{
    // Difference across one pixel. Both slope functions must sample the same seed and scale, or
    // they would describe two different surfaces.
    return float(fractalNoise((x + 0.5) / 4.0, y / 4.0, seed + 12, 3) - fractalNoise((x - 0.5) / 4.0, y / 4.0, seed + 12, 3));
}

float roughnessSlopeY(float x, float y, std::uint32_t seed)
{
    return float(fractalNoise(x / 4.0, (y + 0.5) / 4.0, seed + 12, 3) - fractalNoise(x / 4.0, (y - 0.5) / 4.0, seed + 12, 3));
}

float ledgeSlope(float x, float y, std::uint32_t seed)
{
    return layerHardness(x, y + 1.f, seed) - layerHardness(x, y - 1.f, seed);
}

float underLedge(float x, float y, std::uint32_t seed)
{
    // Compares with the rock 3 pixels higher: soft rock (0) beneath a hard layer (1) gives 1,
    // while hard rock beneath soft is cut to 0.
    return std::max(0.f, layerHardness(x, y - 3.f, seed) - layerHardness(x, y, seed));
}

float desertVarnish(float x, float y, std::uint32_t seed)
{
    return smoothstep(0.1f, 0.55f, float(fractalNoise(x / 2.6, y / 34.0, seed + 8, 3)));
}

Rgb litSurface(Rgb albedo, float nx, float ny, float nz, const ScenePalette& palette)
{
    const float length = std::sqrt(nx * nx + ny * ny + nz * nz);
    const float lambert =
        std::max(0.f, (nx * palette.lightX + ny * palette.lightY + nz * palette.lightZ) / std::max(length, 1e-4f));
    // The ambient part stays when the surface faces away and `lambert` is 0.
    const Rgb light = palette.shadow * 0.62f + palette.sunlight * (0.9f * lambert);
    return albedo * light;
}

Rgb hazed(Rgb colour, float amount, const ScenePalette& palette) { return mix(colour, palette.haze, amount); }
