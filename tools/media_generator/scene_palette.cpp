/*
 * Supplies the two complete sets of colours and light for painting the desert. Each function must
 * set every field, because the struct gives its numbers and flag no defaults.
 */
#include "scene_palette.h"

ScenePalette dayPalette()
{
    ScenePalette p;
    p.skyTop = {70, 110, 170};
    p.skyMiddle = {112, 156, 208};
    p.skyHorizon = {188, 205, 222};
    p.cloudLit = {253, 253, 250};
    p.cloudShade = {146, 160, 184};
    p.sunX = -160.f;
    p.sunY = -120.f;
    // litSurface() normalises the surface normal but not this direction, so its length should stay
    // near 1; here it is about 0.996.
    p.lightX = -0.62f;
    p.lightY = -0.52f;
    p.lightZ = 0.58f;
    p.sunlight = {255, 246, 228};
    p.shadow = {118, 112, 138};
    p.haze = {176, 190, 210};
    p.groundFar = {206, 178, 140};
    p.groundNear = {172, 128, 86};
    p.festive = false;
    return p;
}

ScenePalette sunrisePalette()
{
    ScenePalette p;
    p.skyTop = {40, 40, 104};
    p.skyMiddle = {176, 92, 128};
    p.skyHorizon = {255, 196, 104};
    p.cloudLit = {255, 204, 146};
    p.cloudShade = {150, 108, 156};
    p.sunX = 440.f;
    p.sunY = 312.f;
    p.lightX = 0.7f;
    p.lightY = -0.15f;
    p.lightZ = 0.7f;
    p.sunlight = {255, 214, 150};
    p.shadow = {150, 100, 140};
    p.haze = {236, 170, 120};
    p.groundFar = {222, 170, 112};
    p.groundNear = {168, 112, 70};
    p.festive = true;
    return p;
}
