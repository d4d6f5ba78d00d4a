#pragma once

#include "EffectSounds.h"
#include "audio/SongPlayer.h"

#include <QString>
#include <mutex>

class AudioBackEnd;
class AudioModule;

// Effect sounds from the sound module. A sound asked for before the module is
// in starts its load and plays once it is in, unless another came since; the
// caller never waits for the load. The module must outlive this.
class DeferredEffectSounds : public EffectSounds {
public:
    explicit DeferredEffectSounds(AudioModule& module);
    ~DeferredEffectSounds() override;
    void play(const QString& path) override;

private:
    void loaded(AudioBackEnd* backEnd);

    AudioModule& module_;
    std::mutex mutex_;
    EffectSounds* sounds_ = nullptr;
    QString waiting_;
};

// The song player from the synthesiser module, loaded once a song is expected
// or opened. Until it is in, the song opened counts as stopped, or as playing
// once asked to play, and starts when the player is in; without the module
// the open fails after all. The caller never waits for the load. The module
// must outlive this.
class DeferredSongPlayer : public SongPlayer {
public:
    explicit DeferredSongPlayer(AudioModule& module);
    ~DeferredSongPlayer() override;
    void prepare() override;
    bool open(const QString& path) override;
    bool openFailed() const override;
    void play() override;
    void stop() override;
    void seekToStart() override;
    bool isPlaying() const override;
    void close() override;

private:
    void loaded(SongPlayer* player);

    AudioModule& module_;
    mutable std::mutex mutex_;
    SongPlayer* player_ = nullptr;
    // The song opened before the player came in.
    bool waitingOpen_ = false;
    QString waitingPath_;
    bool waitingPlays_ = false;
    bool openFailed_ = false;
};
