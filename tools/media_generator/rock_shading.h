#pragma once

#include "scene_palette.h"

#include <cstdint>

// Layered sandstone: colour bands that wander a little, fine grain.
Rgb sandstone(float x, float y, std::uint32_t seed);

// How bright the strata bands make the surface relief (a bump in y).
float strataRelief(float x, float y, std::uint32_t seed);

// Lambert light from the palette's sun plus a tinted ambient.
Rgb litSurface(Rgb albedo, float nx, float ny, float nz, const ScenePalette& palette);

// Distant land takes the colour of the air in front of it.
Rgb hazed(Rgb colour, float amount, const ScenePalette& palette);
