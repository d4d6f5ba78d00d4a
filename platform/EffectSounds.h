#pragma once

#include <QString>

// Short effect sounds. play() returns at once; a new sound cuts off the one
// still playing; a sound that cannot be played is silent and reports nothing.
class EffectSounds {
public:
    virtual ~EffectSounds() = default;
    virtual void play(const QString& path) = 0;
};
