#pragma once

#include "scene_palette.h"

#include <cstdint>

// Sandstone is laid down in layers: hard ones (pale, standing out as ledges)
// between soft ones (redder, worn back). These functions describe the rock
// at a point; `seed` picks the landform.

// 1 in a hard layer, 0 in a soft one, soft transitions between.
float layerHardness(float x, float y, std::uint32_t seed);

// Colour of the bare rock: layer colours, slow drift, fine grain.
Rgb sandstone(float x, float y, std::uint32_t seed);

// 1 on an open vertical joint in the rock, 0 elsewhere.
float jointCrack(float x, float y, std::uint32_t seed);

// Slope of the rock's small-scale roughness, for bumpy light.
float roughnessSlopeX(float x, float y, std::uint32_t seed);
float roughnessSlopeY(float x, float y, std::uint32_t seed);

// Positive on the upper face of a hard layer (facing the sky), negative on
// its underside.
float ledgeSlope(float x, float y, std::uint32_t seed);

// How deep in the shadow of the ledge just above the point is (0..1).
float underLedge(float x, float y, std::uint32_t seed);

// Dark streaks washed down the cliffs (0..1).
float desertVarnish(float x, float y, std::uint32_t seed);

// Lambert light from the palette's sun plus a tinted ambient.
Rgb litSurface(Rgb albedo, float nx, float ny, float nz, const ScenePalette& palette);

// Distant land takes the colour of the air in front of it.
Rgb hazed(Rgb colour, float amount, const ScenePalette& palette);
