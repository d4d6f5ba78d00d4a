/*
 * Turns integer lattice points into repeatable noise. A point and a seed are hashed to 32 bits,
 * which give either a plain number or the angle of a unit gradient; the four gradients around a
 * position are blended into smooth noise, and two fractal sums layer that noise at doubling
 * frequency. Nothing is kept between calls, so a result depends on the arguments alone.
 */
#include "noise.h"

#include <cmath>

namespace {

std::uint32_t mixBits(std::uint32_t h)
{
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

std::uint32_t hashPoint(int x, int y, std::uint32_t seed)
{
    return mixBits(std::uint32_t(x) * 0x8DA6B343u ^ std::uint32_t(y) * 0xD8163841u ^ mixBits(seed));
}

double fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }

double gradientDot(int ix, int iy, double dx, double dy, std::uint32_t seed)
{
    // The low 16 bits pick one of 65536 directions: 0x4000 gives a quarter turn.
    const double angle = (hashPoint(ix, iy, seed) & 0xFFFFu) * (2.0 * M_PI / 65536.0);
    return std::cos(angle) * dx + std::sin(angle) * dy;
}

} // namespace

double latticeHash(int x, int y, std::uint32_t seed) { return hashPoint(x, y, seed) * (1.0 / 4294967296.0); }

double gradientNoise(double x, double y, std::uint32_t seed)
{
    // Floor, not a cast, keeps the offsets in [0, 1) for negative input: -0.25 lies in cell -1 at
    // offset 0.75.
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = int(fx), iy = int(fy);
    const double dx = x - fx, dy = y - fy;
    const double u = fade(dx), v = fade(dy);
    const double n00 = gradientDot(ix, iy, dx, dy, seed);
    const double n10 = gradientDot(ix + 1, iy, dx - 1, dy, seed);
    const double n01 = gradientDot(ix, iy + 1, dx, dy - 1, seed);
    const double n11 = gradientDot(ix + 1, iy + 1, dx - 1, dy - 1, seed);
    const double top = n00 + (n10 - n00) * u;
    const double bottom = n01 + (n11 - n01) * u;
    // At a cell's centre the corners are 0.707 away, so unit gradients blend to at most 0.707
    // there; the factor brings that to 1.
    return (top + (bottom - top) * v) * 1.41421356;
}

double fractalNoise(double x, double y, std::uint32_t seed, int octaves, double gain)
{
    double sum = 0, amplitude = 1, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * gradientNoise(x, y, seed + std::uint32_t(i) * 1013u);
        norm += amplitude;
        amplitude *= gain;
        // An odd rotation between octaves hides the lattice's axes.
        const double rx = x * 1.6 + y * 1.2, ry = -x * 1.2 + y * 1.6;
        x = rx + 17.31;
        y = ry + 5.77;
    }
    // Dividing by the summed amplitudes keeps the range whatever the gain; `octaves` must be at
    // least 1, or this is 0/0.
    return sum / norm;
}

double turbulence(double x, double y, std::uint32_t seed, int octaves, double gain)
{
    double sum = 0, amplitude = 1, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * std::fabs(gradientNoise(x, y, seed + std::uint32_t(i) * 7919u));
        norm += amplitude;
        amplitude *= gain;
        const double rx = x * 1.6 + y * 1.2, ry = -x * 1.2 + y * 1.6;
        x = rx + 3.1;
        y = ry + 11.9;
    }
    return sum / norm;
}
