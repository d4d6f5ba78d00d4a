/*
 * Plays a file's cached sound; a closed output skips even the lookup.
 */
#include "audio/SdlEffectSounds.h"

#include "audio/AudioOutput.h"

void SdlEffectSounds::play(const QString& path)
{
    if (output_.isOpen())
        output_.playEffect(cache_.sound(path));
}
