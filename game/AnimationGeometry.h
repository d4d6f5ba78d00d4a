#pragma once

#include <QPoint>

// Where the missile meets the character, as the layout places them: the
// missile falls onto the character's top and the explosion starts at its
// top-left corner.
struct AnimationGeometry {
    QPoint characterTopLeft{80, 240};
    int missileHeight = 100;
};
