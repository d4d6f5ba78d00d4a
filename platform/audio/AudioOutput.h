#pragma once

// The program's one audio output: SDL audio with SDL2_mixer, opened for the
// whole run, carrying the effect sounds (one mixing channel) and the song
// (the mixer's music hook). Create it before any sound service and destroy it
// after them. Without an audio device it falls back to SDL's silent driver,
// so every audio path stays alive.
class AudioOutput {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;
    // One buffer is the longest wait from a play request to the mix.
    static constexpr int kBufferFrames = 512;

    AudioOutput();
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // The mixer is running, on a device or on the silent fallback.
    bool isOpen() const { return open_; }
    // False on the silent fallback: nothing can be heard.
    bool hasDevice() const { return hasDevice_; }
    // The rate the mixer runs at (kSampleRate when open).
    int sampleRate() const;

private:
    bool openMixer();
    bool openSilentFallback();

    bool open_ = false;
    bool hasDevice_ = false;
};
