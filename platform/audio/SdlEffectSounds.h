#pragma once

#include "EffectSounds.h"
#include "audio/EffectSoundCache.h"

class AudioOutput;

// Effect sounds on the mixer's one effect channel: each play cuts off the
// sound still playing and returns at once; a file is decoded again only once
// it has changed. A file that cannot be played leaves everything as it was.
// The output must outlive this.
class SdlEffectSounds : public EffectSounds {
public:
    explicit SdlEffectSounds(AudioOutput& output) : output_(output), cache_(output) {}
    SdlEffectSounds(const SdlEffectSounds&) = delete;
    SdlEffectSounds& operator=(const SdlEffectSounds&) = delete;

    void play(const QString& path) override;

private:
    AudioOutput& output_;
    EffectSoundCache cache_;
};
