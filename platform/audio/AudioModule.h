#pragma once

#include "audio/AudioBackEnd.h"

#include <QByteArray>
#include <QString>
#include <future>
#include <memory>

// The audio module, loaded once the window is up rather than at start: its
// sound libraries would otherwise delay the window. Mapping them takes tens
// of milliseconds, so the program has them loaded on a thread of their own.
// Without the module there is no back end, and the deferred sounds stay
// silent.
class AudioModule {
public:
    // 'path' keeps its exact bytes (see PathBytes.h).
    explicit AudioModule(const QString& path);
    AudioModule(const AudioModule&) = delete;
    AudioModule& operator=(const AudioModule&) = delete;

    // Starts loading the module on a thread of its own, if nothing has yet.
    void loadInBackground();
    // Loads the module on the first call, or waits for the load started in
    // the background, and gives its back end; null when it cannot be loaded
    // (the reason is then in errorString()).
    AudioBackEnd* load();
    // The back end if the module is in, without loading it or waiting.
    AudioBackEnd* loaded() const;
    QString errorString() const { return error_; }

private:
    void loadHere();

    QByteArray path_;
    std::unique_ptr<AudioBackEnd> backEnd_;  // the library itself stays loaded
    QString error_;
    bool tried_ = false;
    std::future<void> loading_;  // last: going first, it waits for a load under way
};
