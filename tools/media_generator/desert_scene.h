#pragma once

#include <QImage>

// The playfield: desert under a day sky.
QImage drawPlayfield();

// The final-clear playfield: the same land at a festive sunrise, wide enough
// to cover the place where the number buttons stood.
QImage drawFinalClearPlayfield();
