#include "audio/SoundFontSynth.h"

#include "PathBytes.h"
#include "audio/AudioBackEnd.h"
#include "audio/SoundFontFile.h"

#include <fluidsynth.h>

#include <optional>

namespace {

constexpr int kCompressedVersion = 3;
// FluidSynth's own default gain. A dense, loud General MIDI song comes out
// near -14 dBFS RMS, as loud as the effect sounds, its peaks just under full
// scale; five times this clipped on every beat. More gain would only have
// the output's limiter squeeze loud songs flat.
constexpr double kGain = 0.2;

// The log functions are global to the process, so this silences every synthesiser in it, not just
// the one being loaded.
void silenceFluidSynthLog()
{
    for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
        fluid_set_log_function(level, nullptr, nullptr);
}

}  // namespace

std::unique_ptr<SoundFontSynth> SoundFontSynth::load(const QString& path, SoundFontReads& reads)
{
    const std::optional<SoundFontLayout> layout = readSoundFontLayout(path);
    if (!layout)
        return nullptr;
    const bool compressed = layout->majorVersion >= kCompressedVersion;
    const bool onDemand = compressed || layout->sampleBytes > kWholeFontLargest;
    silenceFluidSynthLog();
    fluid_settings_t* settings = new_fluid_settings();
    if (settings == nullptr)
        return nullptr;
    fluid_settings_setnum(settings, "synth.sample-rate", SongOutput::kSampleRate);
    fluid_settings_setnum(settings, "synth.gain", kGain);
    // The song's player, made with these settings, advances with the samples
    // rendered, so it keeps the mix's time.
    fluid_settings_setstr(settings, "player.timing-source", "sample");
    // Locking a large SoundFont's samples in memory holds the process's
    // memory map meanwhile: every allocation of the window would wait.
    fluid_settings_setint(settings, "synth.lock-memory", 0);
    fluid_settings_setint(settings, "synth.dynamic-sample-loading", onDemand ? 1 : 0);
    std::unique_ptr<SoundFontSynth> loaded(new SoundFontSynth(settings, reads, onDemand));
    loaded->synth_ = new_fluid_synth(settings);
    fluid_sfloader_t* loader = loaded->synth_ ? SoundFontReads::newLoader(settings) : nullptr;
    if (loader == nullptr)
        return nullptr;
    fluid_synth_add_sfloader(loaded->synth_, loader);
    reads.setWeight(compressed ? kCompressedWeight : 1);
    reads.setCounted(0);
    const SoundFontReads::Scope serving(reads);
    loaded->fontId_ = fluid_synth_sfload(loaded->synth_,
                                         SoundFontReads::loaderName(bytesOfPath(path)).constData(), 1);
    if (loaded->fontId_ == FLUID_FAILED)
        return nullptr;
    loaded->fontBytes_ = reads.counted();
    return loaded;
}

SoundFontSynth::SoundFontSynth(fluid_settings_t* settings, SoundFontReads& reads, bool onDemand)
    : settings_(settings), reads_(reads), onDemand_(onDemand)
{
}

SoundFontSynth::~SoundFontSynth()
{
    // The synthesiser was made from the settings, so it goes first.
    if (synth_ != nullptr)
        delete_fluid_synth(synth_);
    delete_fluid_settings(settings_);
}

bool SoundFontSynth::pinPresetsOf(const QByteArray& song)
{
    // The last song's pins go before the count restarts, or their samples would be held without
    // being counted.
    unpinPresets();
    if (!onDemand_)
        return true;
    reads_.setCounted(fontBytes_);
    const SoundFontReads::Scope serving(reads_);
    for (const SongPreset& preset : presetsOfSong(song)) {
        if (!pin(preset)) {
            unpinPresets();
            return false;
        }
    }
    return true;
}

void SoundFontSynth::unpinPresets()
{
    for (const Pinned& preset : pinned_)
        fluid_synth_unpin_preset(synth_, fontId_, preset.bank, preset.program);
    pinned_.clear();
}

// The synthesiser's own choice when a program change names a preset the font
// lacks: the same program in the first bank, else its first preset; for the
// drums, the first drum kit.
bool SoundFontSynth::pin(const SongPreset& preset)
{
    // A melodic preset of bank 8, program 24 is tried as (8, 24), (0, 24), then (0, 0); only the
    // first that exists is pinned.
    std::vector<Pinned> choices{{preset.bank, preset.program}};
    if (preset.drums)
        choices.push_back({kDrumBank, 0});
    else
        choices.insert(choices.end(), {{0, preset.program}, {0, 0}});
    fluid_sfont_t* font = fluid_synth_get_sfont_by_id(synth_, fontId_);
    for (const Pinned& choice : choices) {
        if (fluid_sfont_get_preset(font, choice.bank, choice.program) == nullptr)
            continue;
        // Several of the song's presets can fall back on the same one. It is pinned once, so the
        // single unpin in unpinPresets releases it.
        for (const Pinned& held : pinned_) {
            if (held.bank == choice.bank && held.program == choice.program)
                return true;
        }
        if (fluid_synth_pin_preset(synth_, fontId_, choice.bank, choice.program) != FLUID_OK)
            return false;
        pinned_.push_back(choice);
        return true;
    }
    // The font has none of the choices, so there is nothing to load and the song is not refused
    // for it.
    return true;
}
