#include "audio/AudioModule.h"

#include "PathBytes.h"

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

void AudioModule::loadHere()
{
    void* library = dlopen(path_.constData(), RTLD_NOW | RTLD_LOCAL);
    const auto create = library ? reinterpret_cast<CreateAudioBackEnd>(dlsym(library, kCreateAudioBackEndSymbol)) : nullptr;
    if (!create) {
        error_ = QString::fromLocal8Bit(dlerror());
        return;
    }
    backEnd_.reset(create());
}
