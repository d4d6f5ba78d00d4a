#include "audio/SdlEffectSounds.h"

#include "audio/AudioOutput.h"

#include <SDL_mixer.h>

namespace {

constexpr int kEffectChannel = 0;

}  // namespace

SdlEffectSounds::SdlEffectSounds(AudioOutput& output) : output_(output) {}

SdlEffectSounds::~SdlEffectSounds()
{
    // Freeing a chunk halts any channel still playing it, under the audio lock.
    const AudioOutput::Awake awake(output_);
    Mix_FreeChunk(playing_);
}

void SdlEffectSounds::play(const QString& path)
{
    if (!output_.isOpen())
        return;
    std::shared_ptr<Mix_Chunk> samples = cache_.sound(path);
    if (!samples)
        return;
    // Every play is a chunk of its own, so a sound started again is a new one.
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(samples->abuf, samples->alen);
    if (chunk == nullptr)
        return;
    // Starting on the busy channel cuts off the sound there.
    const bool started = output_.playEffect(chunk);
    const AudioOutput::Awake awake(output_);  // freeing a chunk takes the audio lock
    if (!started) {
        Mix_FreeChunk(chunk);
        return;
    }
    // The previous chunk is off the channel now; freeing it also waits out a
    // mix in progress, so the mixer never reads freed samples.
    Mix_FreeChunk(playing_);
    playing_ = chunk;
    playingSamples_ = std::move(samples);
}
