#pragma once

#include "audio/SoundFontReads.h"
#include "audio/SongPresets.h"

#include <fluidsynth/types.h>

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

// A FluidSynth synthesiser with one General MIDI SoundFont, its memory
// bounded whatever the font. A small SF2 font loads whole. A larger one, and
// any SF3 font, loads only its presets' layout, and a song's samples are
// loaded on the loader before the song plays, kept ("pinned") while it is
// open: a loop restart, whose program changes would otherwise unload and
// reload samples inside the audio callback, then loads nothing. Everything
// read, the font's layout and the song's samples, stays within a limit; a
// font or song beyond it is refused.
class SoundFontSynth {
public:
    // The largest SF2 sample data loaded whole: the light General MIDI fonts
    // (TimGM6mb holds 5.7 MB) cost no more than that, a font of 141 MB would
    // cost 200 MB held for a song that uses a few of its presets.
    static constexpr qint64 kWholeFontLargest = 32 * 1024 * 1024;
    // All a font and a song's samples may take: far more than a song needs
    // of the largest common fonts (some 100 MB), and the game stays under
    // 400 MB with any font.
    static constexpr qint64 kMostSampleBytes = 256 * 1024 * 1024;
    // An SF3 font's samples are compressed; once decoded each stored byte
    // takes several, counted as this many.
    static constexpr int kCompressedWeight = 6;

    // Loads the font for the output's rate, on the calling thread, reading through 'reads' (which
    // must outlive the synthesiser). Null when it is no font, too large, or
    // the reads were cancelled.
    static std::unique_ptr<SoundFontSynth> load(const QString& path, SoundFontReads& reads);
    ~SoundFontSynth();
    SoundFontSynth(const SoundFontSynth&) = delete;
    SoundFontSynth& operator=(const SoundFontSynth&) = delete;

    fluid_synth_t* synth() const { return synth_; }
    bool loadsSamplesOnDemand() const { return onDemand_; }

    // Loads the samples of every preset the song may play and keeps them
    // until unpinPresets(); false, keeping none, when they would not fit.
    // Not while the synthesiser renders.
    bool pinPresetsOf(const QByteArray& song);
    void unpinPresets();

private:
    SoundFontSynth(fluid_settings_t* settings, SoundFontReads& reads, bool onDemand);
    // False only when the preset exists and its samples could not be loaded.
    bool pin(const SongPreset& preset);

    fluid_settings_t* settings_;
    fluid_synth_t* synth_ = nullptr;
    SoundFontReads& reads_;
    const bool onDemand_;
    int fontId_ = -1;
    qint64 fontBytes_ = 0;  // what the font's layout took
    struct Pinned {
        int bank;
        int program;
    };
    std::vector<Pinned> pinned_;
};
