#pragma once

#include "audio/AudioBackEnd.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <future>
#include <memory>
#include <mutex>

// The audio module, loaded once the window is up rather than at start: its
// sound libraries would otherwise delay the window. Mapping them takes tens
// of milliseconds, so the program has them loaded on a thread of their own.
// Without the module there is no back end, and the deferred sounds stay
// silent; a module file that is not a regular file holding all its loadable
// parts (cut short, a FIFO) counts as none, as the loader would fault or wait
// on it.
class AudioModule {
public:
    // 'path' keeps its exact bytes (see PathBytes.h).
    explicit AudioModule(const QString& path);
    AudioModule(const AudioModule&) = delete;
    AudioModule& operator=(const AudioModule&) = delete;

    // Starts loading the module on a thread of its own, if nothing has yet.
    void loadInBackground();
    // The same once the module is wanted: at once when a song is expected
    // (prepareSong() came first), else at the first press of a mouse button
    // or key in the application, as no sound can come before one. A game
    // left alone without a song never holds the sound libraries.
    void loadInBackgroundWhenWanted();
    // Loads the module on the first call, or waits for the load started in
    // the background, and gives its back end; null when it cannot be loaded
    // (the reason is then in errorString()).
    AudioBackEnd* load();
    // The back end if the module is in, without loading it or waiting.
    AudioBackEnd* loaded() const;
    // A song will be opened: the song player prepares as soon as the module
    // is in (at once if it is), without loading the module here.
    void prepareSong();
    QString errorString() const { return error_; }

private:
    // Starts the load at the first input event it sees.
    class FirstInput : public QObject {
    public:
        explicit FirstInput(AudioModule& module) : module_(module) {}
        bool eventFilter(QObject* watched, QEvent* event) override;

    private:
        AudioModule& module_;
    };

    void loadHere();

    QByteArray path_;
    std::unique_ptr<AudioBackEnd> backEnd_;  // the library itself stays loaded
    QString error_;
    bool tried_ = false;
    std::mutex songMutex_;  // between prepareSong() and the load's end
    bool songExpected_ = false;
    bool songPlayerReady_ = false;
    std::unique_ptr<FirstInput> firstInput_;
    std::future<void> loading_;  // last: going first, it waits for a load under way
};
