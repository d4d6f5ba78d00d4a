#pragma once

#include "cutout.h"

// "CLEAR!!": the banner that slides down when a stage is cleared.
SpriteAndMask drawClearBanner();

// "ALL CLEAR!!": the banner of the final clear, wider, in the same style.
SpriteAndMask drawFinalClearBanner();
