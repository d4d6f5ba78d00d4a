#pragma once

#include "audio/SongPlayer.h"

#include <fluidsynth/types.h>

#include <QByteArray>
#include <memory>
#include <mutex>

class AudioOutput;

// Plays MIDI songs with FluidSynth's player, rendered into the mixer's music
// hook so songs and effect sounds share the one audio output. The SoundFont
// is loaded at the first open and kept. The output must outlive this.
class FluidSynthPlayer : public SongPlayer {
public:
    explicit FluidSynthPlayer(AudioOutput& output);
    ~FluidSynthPlayer() override;
    FluidSynthPlayer(const FluidSynthPlayer&) = delete;
    FluidSynthPlayer& operator=(const FluidSynthPlayer&) = delete;

    bool open(const QString& path) override;
    void play() override;
    void stop() override;
    void seekToStart() override;
    bool isPlaying() const override;
    void close() override;

private:
    struct SettingsDeleter { void operator()(fluid_settings_t* settings) const; };
    struct SynthDeleter { void operator()(fluid_synth_t* synth) const; };
    struct PlayerDeleter { void operator()(fluid_player_t* player) const; };
    using PlayerPtr = std::unique_ptr<fluid_player_t, PlayerDeleter>;

    bool ensureSynth();
    PlayerPtr newPlayer(const QByteArray& song) const;
    bool isPlayable(const QByteArray& song) const;
    void render(short* frames, int count);
    static void renderHook(void* self, unsigned char* stream, int bytes);

    AudioOutput& output_;
    std::unique_ptr<fluid_settings_t, SettingsDeleter> settings_;
    std::unique_ptr<fluid_synth_t, SynthDeleter> synth_;

    // Shared with the audio thread's hook.
    mutable std::mutex mutex_;
    PlayerPtr player_;
    bool playing_ = false;
    // Set from a play request until the next rendered block: until then the
    // player still shows the position it had before.
    bool startPending_ = false;
    // Frames rendered since the last voice ended while stopped.
    int tailFrames_ = 0;
};
