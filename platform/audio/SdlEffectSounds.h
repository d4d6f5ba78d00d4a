#pragma once

#include "EffectSounds.h"

struct Mix_Chunk;
class AudioOutput;

// Effect sounds on the mixer's one effect channel: each play reads its file
// anew, cuts off the sound still playing and returns at once. A file that
// cannot be played leaves everything as it was. The output must outlive this.
class SdlEffectSounds : public EffectSounds {
public:
    explicit SdlEffectSounds(AudioOutput& output);
    ~SdlEffectSounds() override;
    SdlEffectSounds(const SdlEffectSounds&) = delete;
    SdlEffectSounds& operator=(const SdlEffectSounds&) = delete;

    void play(const QString& path) override;

private:
    AudioOutput& output_;
    Mix_Chunk* playing_ = nullptr;  // the last sound started, kept until replaced
};
