#pragma once

#include "EffectSounds.h"
#include "audio/SdlEffectSounds.h"

#include <QStringList>
#include <utility>
#include <vector>

class AudioOutput;

// The real effect sounds, noting for each request whether it was heard: a
// sound that starts takes over the one effect channel.
class ListeningEffectSounds : public EffectSounds {
public:
    explicit ListeningEffectSounds(AudioOutput& output) : real_(output) {}
    void play(const QString& path) override;

    // The file names asked for, in order, each with whether it was heard.
    std::vector<std::pair<QString, bool>> heard;
    QStringList heardSounds() const { return named(true); }
    QStringList silentSounds() const { return named(false); }

private:
    QStringList named(bool wasHeard) const;

    SdlEffectSounds real_;
};
