#pragma once

#include "EffectSounds.h"
#include "audio/AudioBackEnd.h"
#include "audio/SongPlayer.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

// The effect sounds and the song player from the sound modules, loaded on a
// thread of their own once wanted: the sound module (the output and the
// effect sounds) at the first input, the synthesiser module (FluidSynth's
// song player) once a song is expected or opened. Nothing here waits for a
// load: a sound asked for meanwhile plays once the module is in; a song
// opened meanwhile counts as stopped, or as playing once asked to play, and
// starts once the player is in. Without a module its part is silent and a
// song's open fails after all; a module file cut short or not a regular
// file counts as none. The exit leaves a load under way to itself.
class AudioModule : public EffectSounds, public SongPlayer {
public:
    // Both paths keep their exact bytes (see PathBytes.h).
    AudioModule(const QString& path, const QString& synthPath);
    ~AudioModule() override;
    AudioModule(const AudioModule&) = delete;
    AudioModule& operator=(const AudioModule&) = delete;

    // Starts loading the sound module, if nothing has yet.
    void loadInBackground();
    // The same once wanted: at once when a song is expected (prepare() came
    // first; both modules load), else at the first press of a mouse button or
    // key in the application, as no sound can come before one.
    void loadInBackgroundWhenWanted();

    // What is in, without loading or waiting; the reason when a load failed.
    AudioBackEnd* loaded() const;
    QString errorString() const;

    void play(const QString& path) override;

    void prepare() override;
    bool open(const QString& path) override;
    bool openFailed() const override;
    void play() override { tellSong(&SongPlayer::play, true); }
    void stop() override { tellSong(&SongPlayer::stop, false); }
    void seekToStart() override { tellSong(&SongPlayer::seekToStart, false); }
    bool isPlaying() const override;
    void close() override;

private:
    // Starts the load at the first input event it sees.
    class FirstInput : public QObject {
    public:
        explicit FirstInput(AudioModule& module) : module_(module) {}
        bool eventFilter(QObject* watched, QEvent* event) override;

    private:
        AudioModule& module_;
    };
    // Shared with the loading thread, which may outlive the module.
    struct Loads;

    void tellSong(void (SongPlayer::*command)(), bool plays);
    void startLoading();

    std::shared_ptr<Loads> loads_;
    std::unique_ptr<FirstInput> firstInput_;
};
