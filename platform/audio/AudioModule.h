#pragma once

#include "audio/AudioBackEnd.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

// The sound modules, loaded once the window is up rather than at start, each
// on a thread of its own so that the window never waits: the sound module
// (the output and the effect sounds) at the first input, and the synthesiser
// module (FluidSynth and the song player) only once a song is wanted. Without
// a module its part stays silent. At the exit a load still under way is left
// to itself rather than waited for.
class AudioModule {
public:
    // Both paths keep their exact bytes (see PathBytes.h).
    AudioModule(const QString& path, const QString& synthPath);
    ~AudioModule();
    AudioModule(const AudioModule&) = delete;
    AudioModule& operator=(const AudioModule&) = delete;

    // Starts loading the sound module, if nothing has yet.
    void loadInBackground();
    // The same once the module is wanted: at once when a song is expected
    // (loadSongPlayerInBackground() came first), else at the first press of
    // a mouse button or key in the application, as no sound can come before
    // one. A game left alone without a song never holds the sound libraries.
    void loadInBackgroundWhenWanted();
    // Starts loading the sound module, then the synthesiser module.
    void loadSongPlayerInBackground();

    // What is in, without loading or waiting: null until then, and for good
    // when it could not be loaded (the reason is then in errorString()).
    AudioBackEnd* loaded() const;
    SongPlayer* loadedSongPlayer() const;
    // The load of the sound module, or of the song player, is over.
    bool hasTried() const;
    bool hasTriedSongPlayer() const;
    QString errorString() const;

    // Called on the loading thread once each load is over, with what came
    // in (null when nothing did); null stops the calls.
    void whenLoaded(std::function<void(AudioBackEnd*)> call);
    void whenSongPlayerLoaded(std::function<void(SongPlayer*)> call);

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

    void startLoading(bool songPlayer);
    static void loadHere(const std::shared_ptr<Loads>& loads);

    std::shared_ptr<Loads> loads_;
    std::unique_ptr<FirstInput> firstInput_;
};
