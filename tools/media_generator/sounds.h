#pragma once

#include <vector>

// The four effect sounds, mono at kSampleRate (dsp.h), not yet normalised.

// A falling whistle, about one second.
std::vector<float> fallingWhistle();

// One bright bell stroke ringing out.
std::vector<float> bellStroke();

// Several bells rung down the scale, then together.
std::vector<float> bellPeal();

// A thump, a noise blast and a rumble dying away.
std::vector<float> explosion();
