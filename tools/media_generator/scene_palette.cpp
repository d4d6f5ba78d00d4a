#include "scene_palette.h"

ScenePalette dayPalette()
{
    ScenePalette p;
    p.skyTop = {70, 110, 170};
    p.skyMiddle = {112, 156, 208};
    p.skyHorizon = {188, 205, 222};
    p.cloudLit = {253, 253, 250};
    p.cloudShade = {146, 160, 184};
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
    p.cloudLit = {255, 214, 150};
    p.cloudShade = {118, 78, 124};
    p.lightX = 0.7f;
    p.lightY = 0.08f;
    p.lightZ = 0.7f;
    p.sunlight = {255, 214, 150};
    p.shadow = {120, 84, 130};
    p.haze = {236, 170, 120};
    p.groundFar = {222, 170, 112};
    p.groundNear = {168, 112, 70};
    p.festive = true;
    return p;
}
