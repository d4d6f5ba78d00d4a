#pragma once

class EffectSounds;
class SongPlayer;

// The sound back ends that the audio module holds: the audio output with the
// effect sounds and the song player on it.
class AudioBackEnd {
public:
    virtual ~AudioBackEnd() = default;
    virtual EffectSounds& effectSounds() = 0;
    virtual SongPlayer& songPlayer() = 0;
};

// The module's one entry point: a new back end, owned by the caller.
using CreateAudioBackEnd = AudioBackEnd* (*)();
inline constexpr char kCreateAudioBackEndSymbol[] = "zumonappa_create_audio_back_end";
