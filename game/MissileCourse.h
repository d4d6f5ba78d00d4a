#pragma once

#include <QPoint>

#include <optional>

// One tick of the missile's course.
struct MissileFrame {
    int missileY = 0;                  // the missile's top this tick
    std::optional<QPoint> explosionAt; // from the impact on: the explosion's top-left; it sounds anew each tick
    bool gameOver = false;             // the explosion has left the playfield: the board is lost
};

// The missile falls from above the playfield onto the character, then the
// explosion grows towards the top-left corner until it leaves the playfield.
class MissileCourse {
public:
    static constexpr int kStartY = -70;

    // The character's top and the missile's height say where they meet; the
    // explosion starts at the character's top-left.
    MissileCourse(int characterTop, int missileHeight, QPoint characterTopLeft);

    MissileFrame tick();

private:
    int missileY_ = kStartY;
    int impactY_;
    QPoint explosionAt_;
};
