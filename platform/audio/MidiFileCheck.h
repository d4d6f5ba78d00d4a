#pragma once

#include <QByteArray>
#include <QtGlobal>

// The largest song file accepted. Ordinary MIDI songs take tens to hundreds
// of kilobytes, the longest orchestral ones about a megabyte; FluidSynth's
// player holds a song in about 15 bytes of memory per byte of file (60 MB
// for 4 MB), so a larger file (a dump of millions of notes) would cost
// hundreds of megabytes as background music.
inline constexpr qint64 kLargestSongBytes = 4 * 1024 * 1024;

// Whether a file's bytes can be a song for FluidSynth's player, told from the
// layout of its chunks alone, without parsing events: a header the player
// accepts followed by every track chunk the header announces, the last one at
// least up to an end-of-track event. A song that fails here would fail to
// load; one that passes may still hold bad events.
bool hasPlayableMidiLayout(const QByteArray& song);
