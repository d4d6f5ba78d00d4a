#pragma once

#include <QByteArray>
#include <vector>

// A General MIDI preset a song may sound: its bank and program, as the
// synthesiser looks them up.
struct SongPreset {
    int bank = 0;
    int program = 0;
    bool drums = false;  // the percussion channel, whose bank is the drum kits'
    bool operator==(const SongPreset& other) const;
};

inline constexpr int kDrumBank = 128;

// Every preset the song may play, once each: for each channel that plays a
// note, the preset it starts with and every one its program changes choose
// (with the bank selected then). The scan reads the tracks' events only as far
// as they are well formed. Empty for a file that is no MIDI song.
std::vector<SongPreset> presetsOfSong(const QByteArray& midi);
