#pragma once

#include <QPainterPath>
#include <cstdint>

// Where the land lies, in playfield pixels. The scene is laid out for the
// widest playfield (the final-clear one); the normal playfield shows its
// left part, so both show the same land.
namespace desert {

constexpr int kSceneWidth = 506;
constexpr int kSceneHeight = 468;
constexpr float kHorizonY = 318.f;

// The butte: a flat cap on steep cliffs above a wide, flaring talus cone.
constexpr float kButteCentreX = 206.f;
constexpr float kButteTopY = 140.f;
constexpr float kButteCapFootY = 158.f;
constexpr float kButteCliffFootY = 222.f;
constexpr float kButteBaseY = 330.f;

// The pillar: a tall column with a harder cap, on a small talus mound.
constexpr float kPillarCentreX = 40.f;
constexpr float kPillarTopY = 92.f;
constexpr float kPillarBaseY = 336.f;

// Seeds of each landform's rock layers, shared by outline and shading.
constexpr std::uint32_t kButteRockSeed = 101;
constexpr std::uint32_t kPillarRockSeed = 202;

// Half the butte's width at height y (its outline is a little ragged).
float butteHalfWidth(float y);
// Left and right edge of the pillar at height y.
float pillarLeft(float y);
float pillarRight(float y);

QPainterPath butteOutline();
QPainterPath pillarOutline();
QPainterPath distantRidgeOutline();

} // namespace desert
