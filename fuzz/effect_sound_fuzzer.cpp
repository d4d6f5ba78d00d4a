// Any bytes as an effect sound file, through the game's effect sounds: the
// read of a regular file within the size limit, the header check against the
// limits of an effect sound and the decode and conversion.
#include "InputFile.h"
#include "audio/EffectSoundLimits.h"
#include "audio/SoundOutput.h"
#include "audio/WaveEffectSounds.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static SoundOutput output(SoundOutput::Sink::RenderedDirectly);
    // A cache of its own, so every input is decoded however alike its file's stamp.
    WaveEffectSounds sounds(output);
    const SoundOutput::Samples samples = sounds.samplesOf(writeInputFile(data, size, QStringLiteral("sound.wav")));
    const qint64 soundBytes = samples ? qint64(samples->size() * sizeof(qint16)) : 0;
    // Nothing longer than the longest effect sound comes out of the
    // conversion (give or take the resampler's rounding).
    constexpr qint64 kLongestFrames =
        EffectSoundLimits::kLongestSeconds * SoundOutput::kSampleRate + SoundOutput::kSampleRate / 10;
    constexpr qint64 kLongestSound = kLongestFrames * SoundOutput::kChannels * sizeof(qint16);
    if (soundBytes > kLongestSound)
        std::abort();
    return 0;
}
