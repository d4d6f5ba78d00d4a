#pragma once

#include "EffectSounds.h"
#include "audio/WaveEffectSounds.h"

#include <QStringList>
#include <utility>
#include <vector>

class SoundOutput;

// The real effect sounds, noting for each request whether it was heard: a
// sound that starts takes over the one effect sound.
class ListeningEffectSounds : public EffectSounds {
public:
    explicit ListeningEffectSounds(SoundOutput& output) : real_(output) {}
    void play(const QString& path) override;

    // The file names asked for, in order, each with whether it was heard.
    std::vector<std::pair<QString, bool>> heard;
    QStringList heardSounds() const { return named(true); }
    QStringList silentSounds() const { return named(false); }

private:
    QStringList named(bool wasHeard) const;

    WaveEffectSounds real_;
};
