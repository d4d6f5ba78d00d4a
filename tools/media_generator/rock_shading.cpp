#include "rock_shading.h"

#include "noise.h"

#include <cmath>

namespace {

float band(float x, float y, std::uint32_t seed)
{
    const float warp = 6.f * float(fractalNoise(x / 70.0, y / 50.0, seed + 5, 3));
    return float(fractalNoise(0.37, (y + warp) / 6.5, seed, 4));
}

} // namespace

Rgb sandstone(float x, float y, std::uint32_t seed)
{
    static const Rgb stops[] = {{128, 62, 40}, {170, 88, 52}, {194, 116, 70}, {214, 150, 102}, {226, 182, 136}};
    const float b = band(x, y, seed);
    const float grain = float(fractalNoise(x / 4.0, y / 1.3, seed + 1, 2));
    const float speck = float(fractalNoise(x / 1.1, y / 1.1, seed + 2, 1));
    const Rgb colour = ramp(stops, 0.5f + 0.75f * b);
    return colour * (1.f + 0.07f * grain + 0.05f * speck);
}

float strataRelief(float x, float y, std::uint32_t seed) { return band(x, y + 0.8f, seed) - band(x, y - 0.8f, seed); }

Rgb litSurface(Rgb albedo, float nx, float ny, float nz, const ScenePalette& palette)
{
    const float length = std::sqrt(nx * nx + ny * ny + nz * nz);
    const float lambert =
        std::max(0.f, (nx * palette.lightX + ny * palette.lightY + nz * palette.lightZ) / std::max(length, 1e-4f));
    const Rgb light = palette.shadow * 0.72f + palette.sunlight * (0.78f * lambert);
    return albedo * light;
}

Rgb hazed(Rgb colour, float amount, const ScenePalette& palette) { return mix(colour, palette.haze, amount); }
