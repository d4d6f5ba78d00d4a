#include "audio/AudioModule.h"

#include <chrono>

AudioModule::AudioModule(const QString& path) : library_(path) {}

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
    const auto create = reinterpret_cast<CreateAudioBackEnd>(library_.resolve(kCreateAudioBackEndSymbol));
    if (create)
        backEnd_.reset(create());
}
