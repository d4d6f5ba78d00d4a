#pragma once

// What the program and its two sound modules hand each other.

class EffectSounds;
class SongPlayer;

// The song player lives in a module of its own, loaded only for a song, and
// knows the output by SongOutput alone; the output renders it as a SongSource.
class SongSource {
public:
    virtual ~SongSource() = default;
    // Writes 'frames' interleaved stereo frames, on the output's thread;
    // whether the song still sounds (playing, or notes dying away).
    virtual bool render(float* stereo, int frames) = 0;
};

class SongOutput {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;

    virtual ~SongOutput() = default;
    // False when no sound server answered: nothing can be heard.
    virtual bool hasDevice() const = 0;
    // Renders the given song into every buffer from now on; null removes it.
    virtual void setSong(SongSource* song) = 0;
    // Something is about to sound: a resting output starts again. Never call
    // it while holding a lock the song's render takes.
    virtual void wake() = 0;
};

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
