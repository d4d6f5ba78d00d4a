/*
 * Passes each request on to the real player and logs its file name with what start() returned, for
 * filtering later.
 */
#include "ListeningEffectSounds.h"

#include <QFileInfo>

void ListeningEffectSounds::play(const QString& path)
{
    heard.push_back({QFileInfo(path).fileName(), real_.start(path)});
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
