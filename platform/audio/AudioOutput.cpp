#include "audio/AudioOutput.h"

#include "audio/AudioThreadParking.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <cstring>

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
    // The lock is given back for good: nothing below can wait on the rest.
    if (parking_)
        parking_->stop();
    if (open_) {
        Mix_FreeChunk(playing_);
        Mix_ChannelFinished(nullptr);
        effectParking = nullptr;
        Mix_CloseAudio();
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

QByteArray AudioOutput::decodeWave(const QByteArray& wave) const
{
    if (!open_)
        return {};
    SDL_AudioSpec spec{};
    Uint8* decoded = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV_RW(SDL_RWFromConstMem(wave.constData(), int(wave.size())), 1, &spec, &decoded, &length) == nullptr)
        return {};
    SDL_AudioCVT conversion{};
    const int needed = SDL_BuildAudioCVT(&conversion, spec.format, spec.channels, spec.freq, AUDIO_S16SYS,
                                         kChannels, sampleRate_);
    QByteArray samples;
    if (needed >= 0 && length > 0) {
        // The conversion works in place, in a buffer len_mult times the input.
        samples.resize(qsizetype(length) * (needed > 0 ? conversion.len_mult : 1));
        std::memcpy(samples.data(), decoded, length);
        conversion.buf = reinterpret_cast<Uint8*>(samples.data());
        conversion.len = int(length);
        if (needed > 0)
            samples.resize(SDL_ConvertAudio(&conversion) == 0 ? conversion.len_cvt : 0);
    }
    SDL_FreeWAV(decoded);
    return samples;
}

bool AudioOutput::playEffect(const QByteArray& samples)
{
    if (!open_ || samples.isEmpty())
        return false;
    // Every play is a chunk of its own, so a sound started again is a new
    // one. Making it takes no lock, so a resting output stays parked until
    // the start itself. The mixer only reads the samples.
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(const_cast<Uint8*>(reinterpret_cast<const Uint8*>(samples.constData())),
                                         Uint32(samples.size()));
    if (chunk == nullptr)
        return false;
    if (!startOnEffectChannel(chunk)) {
        freeChunk(chunk);
        return false;
    }
    // The previous chunk is off the channel now; freeing it also waits out a
    // mix in progress, so the mixer never reads freed samples.
    freeChunk(playing_);
    playing_ = chunk;
    playingSamples_ = samples;
    return true;
}

void AudioOutput::setMusicHook(MusicHook hook, void* context)
{
    if (open_)
        awakeFor([&] { Mix_HookMusic(hook, context); });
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
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&sampleRate_, &format, &channels);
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

// A resting output is handed the start, so its first buffer mixes the sound.
bool AudioOutput::startOnEffectChannel(Mix_Chunk* chunk)
{
    if (!parking_)
        return Mix_PlayChannel(kEffectChannel, chunk, 0) >= 0;
    int channel = -1;
    parking_->wakeWith([&] { channel = Mix_PlayChannel(kEffectChannel, chunk, 0); });
    if (channel < 0)
        parking_->letRest();
    return channel >= 0;
}

// Freeing a chunk halts any channel still playing it, under the audio lock.
void AudioOutput::freeChunk(Mix_Chunk* chunk)
{
    if (chunk != nullptr)
        awakeFor([&] { Mix_FreeChunk(chunk); });
}

void AudioOutput::channelFinished(int)
{
    if (effectParking)
        effectParking->letRest();
}
