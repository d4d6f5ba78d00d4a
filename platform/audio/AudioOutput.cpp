#include "audio/AudioOutput.h"

#include "audio/AudioThreadParking.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>

namespace {

constexpr int kEffectChannels = 1;
constexpr int kEffectChannel = 0;
constexpr std::chrono::milliseconds kRestAfter{1000};
// SDL numbers the devices opened by id from 2 up, at most this many.
constexpr SDL_AudioDeviceID kLastDeviceId = 16;

// The parking of the one output open, for the mixer's channel-finished
// callback, which takes no context. The mixer calls it under the audio lock,
// as it does playing a chunk, so it sees the value set before the first play.
AudioThreadParking* effectParking = nullptr;

// SDL_mixer 2.6 keeps the id of the device it opens to itself (a way to
// pause it came in 2.8); it is the one output device this process has open.
SDL_AudioDeviceID mixerDevice()
{
    for (SDL_AudioDeviceID id = 2; id <= kLastDeviceId; ++id) {
        if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED)
            return id;
    }
    return 0;
}

}  // namespace

AudioOutput::AudioOutput()
{
    // Otherwise SDL turns SIGTERM and SIGINT into events that nobody reads,
    // and the program could no longer be stopped by them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && openMixer()) {
        hasDevice_ = true;
        open_ = true;
    } else {
        open_ = openSilentFallback();
    }
    if (open_)
        startResting();
}

AudioOutput::~AudioOutput()
{
    if (parking_)
        parking_->stop();
    if (open_) {
        Mix_ChannelFinished(nullptr);
        effectParking = nullptr;
        Mix_CloseAudio();
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int AudioOutput::sampleRate() const
{
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    return open_ && Mix_QuerySpec(&frequency, &format, &channels) ? frequency : 0;
}

bool AudioOutput::playEffect(Mix_Chunk* chunk)
{
    if (!parking_)
        return Mix_PlayChannel(kEffectChannel, chunk, 0) >= 0;
    int channel = -1;
    parking_->wakeWith([&] { channel = Mix_PlayChannel(kEffectChannel, chunk, 0); });
    if (channel < 0)
        parking_->letRest();
    return channel >= 0;
}

void AudioOutput::keepAwake()
{
    if (parking_)
        parking_->keepAwake();
}

void AudioOutput::letRest()
{
    if (parking_)
        parking_->letRest();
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

// Each sound started on the effect channel wants the output awake until the
// mixer reports the channel finished: played out, cut off or halted.
void AudioOutput::startResting()
{
    const SDL_AudioDeviceID device = mixerDevice();
    if (device == 0)
        return;
    // Registered while the output is surely awake; no channel has played yet,
    // so no callback comes before the parking is set.
    Mix_ChannelFinished(&AudioOutput::channelFinished);
    parking_ = std::make_unique<AudioThreadParking>(device, kRestAfter);
    effectParking = parking_.get();
}

void AudioOutput::channelFinished(int)
{
    if (effectParking)
        effectParking->letRest();
}
