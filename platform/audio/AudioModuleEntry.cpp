// The sound module: the output on the desktop's sound server and the effect
// sounds, loaded by the program once its window is up.
#include "audio/AudioBackEnd.h"
#include "audio/SoundOutput.h"
#include "audio/WaveEffectSounds.h"

#include <QtGlobal>

namespace {

class SoundBackEnd : public AudioBackEnd {
public:
    EffectSounds& effectSounds() override { return effectSounds_; }
    SongOutput& songOutput() override { return output_; }

private:
    SoundOutput output_;
    WaveEffectSounds effectSounds_{output_};
};

}  // namespace

extern "C" Q_DECL_EXPORT AudioBackEnd* zumonappa_create_audio_back_end()
{
    return new SoundBackEnd;
}
