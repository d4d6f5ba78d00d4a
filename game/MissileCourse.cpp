/*
 * Moves the missile down to the impact, then shifts the explosion up and left until a coordinate
 * turns negative.
 */
#include "MissileCourse.h"

namespace {

constexpr int kFallStep = 5;
// The missile sinks this far into the character before it explodes.
constexpr int kImpactDepth = 10;
constexpr int kExplosionGrowth = 15;

} // namespace

MissileCourse::MissileCourse(int characterTop, int missileHeight, QPoint characterTopLeft)
    : impactY_(characterTop - missileHeight + kImpactDepth), explosionAt_(characterTopLeft)
{
}

MissileFrame MissileCourse::tick()
{
    MissileFrame frame;
    frame.missileY = missileY_;
    missileY_ += kFallStep;
    // With an impact at 150, tick 44 reports the missile at 145 and an explosion from (80, 240) at
    // (65, 225).
    if (missileY_ < impactY_)
        return frame;
    explosionAt_ -= QPoint(kExplosionGrowth, kExplosionGrowth);
    frame.explosionAt = explosionAt_;
    frame.gameOver = explosionAt_.x() < 0 || explosionAt_.y() < 0;
    return frame;
}
