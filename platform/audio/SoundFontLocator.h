#pragma once

#include <QString>

// The General MIDI SoundFont to play songs with: the file named by the
// environment variable ZUMONAPPA_SOUNDFONT when it is not empty (and then no
// other), else the first of the system's usual SoundFonts under 'root' that
// exists: the light TimGM6mb by its own name, then the system's chosen
// default (which a larger font may have taken over), then other General MIDI
// fonts. Empty when there is none.
QString findSoundFont(const QString& root = QStringLiteral("/"));
