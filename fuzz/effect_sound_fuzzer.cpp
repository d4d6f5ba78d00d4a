// Any bytes as an effect sound file, through the game's effect sounds: the
// read of a regular file within the size limit, the header check against the
// limits of an effect sound and the mixer's decode and conversion.
#include "InputFile.h"
#include "audio/AudioOutput.h"
#include "audio/EffectSoundCache.h"
#include "audio/EffectSoundLimits.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qputenv("SDL_AUDIODRIVER", "dummy");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static AudioOutput output;
    if (!output.isOpen())
        std::abort();  // nothing could be decoded
    // A cache of its own, so every input is decoded however alike its file's stamp.
    EffectSoundCache cache(output);
    const QByteArray sound = cache.sound(writeInputFile(data, size, QStringLiteral("sound.wav")));
    // Nothing longer than the longest effect sound comes out of the
    // conversion (give or take the resampler's rounding).
    constexpr qint64 kLongestFrames =
        EffectSoundLimits::kLongestSeconds * AudioOutput::kSampleRate + AudioOutput::kSampleRate / 10;
    constexpr qint64 kLongestSound = kLongestFrames * AudioOutput::kChannels * sizeof(qint16);
    if (sound.size() > kLongestSound)
        std::abort();
    return 0;
}
