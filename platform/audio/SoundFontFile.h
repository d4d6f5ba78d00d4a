#pragma once

#include <QString>
#include <optional>

// What a SoundFont file's chunk layout tells before anything is loaded.
struct SoundFontLayout {
    int majorVersion = 0;     // 2 for SF2; 3 for SF3, whose samples are compressed
    qint64 sampleBytes = 0;   // the sample data as stored
};

// Read from the file's RIFF header and top-level lists, a few small reads;
// nothing when it is no SoundFont (or no regular file).
std::optional<SoundFontLayout> readSoundFontLayout(const QString& path);
