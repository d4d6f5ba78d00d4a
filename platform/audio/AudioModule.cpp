#include "audio/AudioModule.h"

AudioModule::AudioModule(const QString& path) : library_(path) {}

AudioBackEnd* AudioModule::load()
{
    if (!tried_) {
        tried_ = true;
        const auto create = reinterpret_cast<CreateAudioBackEnd>(library_.resolve(kCreateAudioBackEndSymbol));
        if (create)
            backEnd_.reset(create());
    }
    return backEnd_.get();
}
