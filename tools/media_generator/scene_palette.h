#pragma once

#include "colour.h"

// The light the desert is painted in: an ordinary day for the playfield, a
// festive sunrise for the final clear. The land itself does not change.
struct ScenePalette {
    Rgb skyTop, skyMiddle, skyHorizon;
    Rgb cloudLit, cloudShade;
    // Where the sun stands, in playfield pixels (it may lie outside).
    float sunX, sunY;
    // Direction the sunlight comes from onto the land (x right, y down,
    // z towards the viewer).
    float lightX, lightY, lightZ;
    Rgb sunlight; // tint of lit rock and ground
    Rgb shadow;   // tint of rock turned away from the light
    Rgb haze;     // colour of the air in front of distant land
    Rgb groundFar, groundNear;
    bool festive;
};

ScenePalette dayPalette();
ScenePalette sunrisePalette();
