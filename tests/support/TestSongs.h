#pragma once

#include "TestMedia.h"

// Songs whose level the tests and benchmarks measure.

// A full band at velocities 110 to 127, as many real songs are: six-note
// piano chords and a string pad on every chord, bass, a melody in eighths,
// and drums on every beat with hi-hats between and a crash on each bar.
// Eight seconds.
MidiSong denseLoudSong();

// A pianissimo piano line with long gaps: four notes at velocity 40, half a
// second each, one a second.
MidiSong quietSparseSong();
