#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

// SoundFonts that tests and benchmarks write for themselves.

struct FontPreset {
    int bank = 0;
    int program = 0;
};

// Writes an SF2 SoundFont with the given presets, each playing a sample of
// its own over every key: a looped sine tone of 'sampleBytes' bytes (16-bit
// mono). With 'toneBytes' set, only that much of each sample is tone and the
// rest is left as a hole in a sparse file: a huge font costs no disk. False
// when the file cannot be written.
bool writeSoundFont(const QString& path, const std::vector<FontPreset>& presets, qint64 sampleBytes,
                    qint64 toneBytes = -1);

// The General MIDI layout: programs 0-127 in bank 0 and the drum kit (bank
// 128, program 0).
std::vector<FontPreset> generalMidiPresets();
