#pragma once

#include <memory>

struct Mix_Chunk;
class AudioThreadParking;

// The program's one audio output: SDL audio with SDL2_mixer, opened for the
// whole run, carrying the effect sounds (one mixing channel) and the song
// (the mixer's music hook). Create it before any sound service and destroy it
// after them. Without an audio device it falls back to SDL's silent driver,
// so every audio path stays alive.
//
// Once nothing has sounded for a second the output rests: SDL's audio thread
// is parked and costs nothing, and SDL's disk driver writes nothing. While it
// rests, mixer calls that take the audio lock would wait: hold an Awake
// around them.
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

    // Starts the chunk on the effect channel, cutting off the sound there,
    // in the next buffer mixed, a resting output included. The output stays
    // awake until the channel finishes. False when it cannot start.
    bool playEffect(Mix_Chunk* chunk);

    // Wants the output awake until the matching letRest(): for the song, and
    // from any thread, the audio callback included for letRest().
    void keepAwake();
    void letRest();

    // Keeps the output awake while it lives.
    class Awake {
    public:
        explicit Awake(AudioOutput& output) : output_(output) { output_.keepAwake(); }
        ~Awake() { output_.letRest(); }
        Awake(const Awake&) = delete;
        Awake& operator=(const Awake&) = delete;

    private:
        AudioOutput& output_;
    };

private:
    bool openMixer();
    bool openSilentFallback();
    void startResting();
    static void channelFinished(int channel);

    bool open_ = false;
    bool hasDevice_ = false;
    std::unique_ptr<AudioThreadParking> parking_;
};
