#pragma once

#include <QString>

// The General MIDI SoundFont to play songs with: the file named by the
// environment variable ZUMONAPPA_SOUNDFONT when it is not empty (and then no other),
// else the first of the system's usual SoundFonts that exists. Empty when
// there is none.
QString findSoundFont();
