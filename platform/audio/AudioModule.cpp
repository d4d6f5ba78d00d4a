#include "audio/AudioModule.h"

#include "LoadableModuleFile.h"
#include "PathBytes.h"
#include "audio/SongPlayer.h"

#include <QCoreApplication>
#include <QEvent>

#include <chrono>
#include <dlfcn.h>

AudioModule::AudioModule(const QString& path) : path_(bytesOfPath(path)) {}

void AudioModule::loadInBackground()
{
    if (tried_)
        return;
    tried_ = true;
    loading_ = std::async(std::launch::async, [this] { loadHere(); });
}

void AudioModule::loadInBackgroundWhenWanted()
{
    {
        std::lock_guard<std::mutex> lock(songMutex_);
        if (!songExpected_ && QCoreApplication::instance() != nullptr) {
            firstInput_ = std::make_unique<FirstInput>(*this);
            QCoreApplication::instance()->installEventFilter(firstInput_.get());
            return;
        }
    }
    loadInBackground();
}

bool AudioModule::FirstInput::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    // A key that is a shortcut (the digits) never comes as a KeyPress.
    case QEvent::ShortcutOverride:
    case QEvent::TouchBegin:
        QCoreApplication::instance()->removeEventFilter(this);
        module_.loadInBackground();
        break;
    default:
        break;
    }
    return false;
}

AudioBackEnd* AudioModule::load()
{
    if (!tried_) {
        tried_ = true;
        loadHere();
    } else if (loading_.valid()) {
        loading_.wait();
    }
    return backEnd_.get();
}

AudioBackEnd* AudioModule::loaded() const
{
    if (loading_.valid() && loading_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return nullptr;
    return backEnd_.get();
}

void AudioModule::prepareSong()
{
    std::lock_guard<std::mutex> lock(songMutex_);
    songExpected_ = true;
    if (songPlayerReady_)
        backEnd_->songPlayer().prepare();
}

void AudioModule::loadHere()
{
    if (!isLoadableModuleFile(pathFromBytes(path_))) {
        error_ = QStringLiteral("no whole module file at ") + pathFromBytes(path_);
        return;
    }
    void* library = dlopen(path_.constData(), RTLD_NOW | RTLD_LOCAL);
    const auto create = library ? reinterpret_cast<CreateAudioBackEnd>(dlsym(library, kCreateAudioBackEndSymbol)) : nullptr;
    if (!create) {
        error_ = QString::fromLocal8Bit(dlerror());
        return;
    }
    backEnd_.reset(create());
    std::lock_guard<std::mutex> lock(songMutex_);
    songPlayerReady_ = backEnd_ != nullptr;
    if (songPlayerReady_ && songExpected_)
        backEnd_->songPlayer().prepare();
}
