#include "audio/AudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace {

constexpr int kEffectChannels = 1;

}  // namespace

AudioOutput::AudioOutput()
{
    // Otherwise SDL turns SIGTERM and SIGINT into events that nobody reads,
    // and the program could no longer be stopped by them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && openMixer()) {
        hasDevice_ = true;
        open_ = true;
        return;
    }
    open_ = openSilentFallback();
}

AudioOutput::~AudioOutput()
{
    if (open_)
        Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int AudioOutput::sampleRate() const
{
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    return open_ && Mix_QuerySpec(&frequency, &format, &channels) ? frequency : 0;
}

bool AudioOutput::openMixer()
{
    // No changes allowed: SDL converts, so the mix is always 44.1 kHz S16 stereo.
    if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, kChannels, kBufferFrames, nullptr, 0) != 0)
        return false;
    Mix_AllocateChannels(kEffectChannels);
    return true;
}

// With no device the open fails at once; SDL's dummy driver then keeps the
// mixer, its channel and the music hook running in silence.
bool AudioOutput::openSilentFallback()
{
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const bool opened = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && openMixer();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return opened;
}
