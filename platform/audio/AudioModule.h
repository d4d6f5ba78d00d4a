#pragma once

#include "audio/AudioBackEnd.h"

#include <QLibrary>
#include <QString>
#include <memory>

// The audio module, loaded at the first request for it rather than at start:
// its sound libraries would otherwise delay the window. Without the module
// there is no back end, and the deferred sounds stay silent.
class AudioModule {
public:
    explicit AudioModule(const QString& path);
    AudioModule(const AudioModule&) = delete;
    AudioModule& operator=(const AudioModule&) = delete;

    // Loads the module on the first call and gives its back end; null when
    // it cannot be loaded (the reason is in errorString()).
    AudioBackEnd* load();
    // The back end if the module has been loaded, without loading it.
    AudioBackEnd* loaded() const { return backEnd_.get(); }
    QString errorString() const { return library_.errorString(); }

private:
    QLibrary library_;  // stays loaded; the back end, declared after it, goes first
    std::unique_ptr<AudioBackEnd> backEnd_;
    bool tried_ = false;
};
