// The audio module: SDL2_mixer and FluidSynth with everything they pull in,
// loaded by the program once its window is up.
#include "audio/AudioBackEnd.h"
#include "audio/AudioOutput.h"
#include "audio/FluidSynthPlayer.h"
#include "audio/SdlEffectSounds.h"

#include <QtGlobal>

namespace {

class SdlAudioBackEnd : public AudioBackEnd {
public:
    EffectSounds& effectSounds() override { return effectSounds_; }
    SongPlayer& songPlayer() override { return songPlayer_; }

private:
    AudioOutput output_;
    SdlEffectSounds effectSounds_{output_};
    FluidSynthPlayer songPlayer_{output_};
};

}  // namespace

extern "C" Q_DECL_EXPORT AudioBackEnd* zumonappa_create_audio_back_end()
{
    return new SdlAudioBackEnd;
}
