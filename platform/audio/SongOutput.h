#pragma once

// What the song player renders into and how it reaches the output: the song
// player lives in a module of its own, loaded only for a song, and knows the
// output by this alone.
class SongSource {
public:
    virtual ~SongSource() = default;
    // Writes 'frames' interleaved stereo frames of the song, on the output's
    // thread; returns whether the song still sounds (playing, or notes dying
    // away), so that the output stays awake for it.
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
