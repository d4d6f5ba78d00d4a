#pragma once

#include <cstdint>

// Gradient noise on an integer lattice hashed with a seed: the same value for
// the same point on every build, and independent of the picture's size.

// Hash of a lattice point, uniform in [0, 1).
double latticeHash(int x, int y, std::uint32_t seed);

// Smooth gradient noise, roughly in [-1, 1].
double gradientNoise(double x, double y, std::uint32_t seed);

// Fractal sum of octaves of gradient noise, roughly in [-1, 1].
double fractalNoise(double x, double y, std::uint32_t seed, int octaves, double gain = 0.5);

// Fractal sum of the absolute noise: billowy and creased, in [0, 1].
double turbulence(double x, double y, std::uint32_t seed, int octaves, double gain = 0.5);
