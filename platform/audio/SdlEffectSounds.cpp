#include "audio/SdlEffectSounds.h"

#include "audio/AudioOutput.h"

#include <QFile>
#include <SDL_mixer.h>

namespace {

// Effect sounds are waveform files; the mixer would also decode other formats.
bool isWaveFile(const QByteArray& bytes)
{
    return bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WAVE";
}

Mix_Chunk* loadWaveFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray bytes = file.readAll();
    if (!isWaveFile(bytes))
        return nullptr;
    return Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.constData(), static_cast<int>(bytes.size())), 1);
}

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
    Mix_Chunk* chunk = loadWaveFile(path);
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
}
