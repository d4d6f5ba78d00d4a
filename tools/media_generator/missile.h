#pragma once

#include "cutout.h"

// The missile falling nose down, flames at its tail, and its mask.
SpriteAndMask drawMissile();
