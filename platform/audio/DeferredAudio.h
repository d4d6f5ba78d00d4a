#pragma once

#include "EffectSounds.h"
#include "audio/SongPlayer.h"

class AudioModule;

// Effect sounds from the audio module, loaded at the first sound.
class DeferredEffectSounds : public EffectSounds {
public:
    explicit DeferredEffectSounds(AudioModule& module) : module_(module) {}
    void play(const QString& path) override;

private:
    AudioModule& module_;
};

// The song player from the audio module, loaded at the first open (nothing
// else can reach a song before one is open). Without the module no song can
// be opened.
class DeferredSongPlayer : public SongPlayer {
public:
    explicit DeferredSongPlayer(AudioModule& module) : module_(module) {}
    void prepare() override;
    bool open(const QString& path) override;
    bool openFailed() const override;
    void play() override;
    void stop() override;
    void seekToStart() override;
    bool isPlaying() const override;
    void close() override;

private:
    SongPlayer* loaded() const;

    AudioModule& module_;
};
