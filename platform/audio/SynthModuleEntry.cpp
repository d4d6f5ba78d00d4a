// The synthesiser module: FluidSynth's song player, loaded only once a song
// is wanted, on the output the sound module made.
#include "audio/AudioBackEnd.h"
#include "audio/FluidSynthPlayer.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT SongPlayer* zumonappa_create_song_player(SongOutput& output)
{
    return new FluidSynthPlayer(output);
}
