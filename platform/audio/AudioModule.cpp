#include "audio/AudioModule.h"

AudioModule::AudioModule(const QString& path) : library_(path) {}

// The back end closes the audio output here; the library itself stays loaded
// until the process ends, as its audio threads may still be winding down.
AudioModule::~AudioModule() = default;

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
