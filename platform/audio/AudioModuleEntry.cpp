// The audio module: SDL2_mixer and FluidSynth with everything they pull in,
// loaded by the program once its window is up.
#include "audio/AudioBackEnd.h"
#include "audio/AudioOutput.h"
#include "audio/FluidSynthPlayer.h"
#include "audio/SdlEffectSounds.h"

#include <QtGlobal>
#include <SDL_thread.h>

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

// SDL keeps state for each thread that calls it (its error text) and frees
// it only for threads it started; the program may call this from a thread
// that ends soon after, so the back end is built on one of SDL's.
extern "C" Q_DECL_EXPORT AudioBackEnd* zumonappa_create_audio_back_end()
{
    AudioBackEnd* backEnd = nullptr;
    const auto build = [](void* built) {
        *static_cast<AudioBackEnd**>(built) = new SdlAudioBackEnd;
        return 0;
    };
    SDL_Thread* const builder = SDL_CreateThread(build, "audio back end", &backEnd);
    if (builder == nullptr)
        return new SdlAudioBackEnd;
    SDL_WaitThread(builder, nullptr);
    return backEnd;
}
