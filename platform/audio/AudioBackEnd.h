#pragma once

class EffectSounds;
class SongOutput;
class SongPlayer;

// What the sound module holds: the one output and the effect sounds on it.
class AudioBackEnd {
public:
    virtual ~AudioBackEnd() = default;
    virtual EffectSounds& effectSounds() = 0;
    virtual SongOutput& songOutput() = 0;
};

// The sound module's one entry point: a new back end, owned by the caller.
using CreateAudioBackEnd = AudioBackEnd* (*)();
inline constexpr char kCreateAudioBackEndSymbol[] = "zumonappa_create_audio_back_end";

// The synthesiser module's: a song player on the given output, owned by the
// caller, who destroys it before the output.
using CreateSongPlayer = SongPlayer* (*)(SongOutput& output);
inline constexpr char kCreateSongPlayerSymbol[] = "zumonappa_create_song_player";
