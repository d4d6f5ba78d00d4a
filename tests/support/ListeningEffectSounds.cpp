/*
 * Passes each request to the real player and compares channel 0 before and after to tell whether a
 * new sound started.
 */
#include "ListeningEffectSounds.h"

#include <QFileInfo>
#include <SDL_mixer.h>

void ListeningEffectSounds::play(const QString& path)
{
    Mix_Chunk* const before = Mix_GetChunk(0);
    real_.play(path);
    // A sound still playing from an earlier request does not count, since its chunk is the same as
    // before.
    heard.push_back({QFileInfo(path).fileName(), Mix_Playing(0) != 0 && Mix_GetChunk(0) != before});
}

QStringList ListeningEffectSounds::named(bool wasHeard) const
{
    QStringList names;
    for (const auto& [name, heardIt] : heard) {
        if (heardIt == wasHeard)
            names << name;
    }
    return names;
}
