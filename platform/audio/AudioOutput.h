#pragma once

#include <QByteArray>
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
// rests, the parked thread holds SDL's audio lock, so a mixer call that takes
// it would wait for good. Every mixer call of the program is therefore made
// here, and each one that takes the lock wakes the output first.
class AudioOutput {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;
    // One buffer is the longest wait from a play request to the mix.
    static constexpr int kBufferFrames = 512;

    // Renders 'bytes' of the mix's format into 'stream', on the audio thread.
    using MusicHook = void (*)(void* context, unsigned char* stream, int bytes);

    AudioOutput();
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // The mixer is running, on a device or on the silent fallback.
    bool isOpen() const { return open_; }
    // False on the silent fallback: nothing can be heard.
    bool hasDevice() const { return hasDevice_; }
    // The rate the mixer runs at (kSampleRate when open).
    int sampleRate() const { return sampleRate_; }

    // A waveform file's samples converted to the mix's format, by SDL alone:
    // nothing the mixer holds, nothing under the audio lock. Empty when it
    // cannot be decoded.
    QByteArray decodeWave(const QByteArray& wave) const;
    // Starts decoded samples on the effect channel, cutting off the sound
    // there, in the next buffer mixed, a resting output included, and keeps
    // them until the next sound starts. The output stays awake until the
    // channel finishes. False when it cannot start: the sound playing plays on.
    bool playEffect(const QByteArray& samples);
    // Sets the hook that renders the song into every buffer; null removes it.
    void setMusicHook(MusicHook hook, void* context);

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
    bool startOnEffectChannel(Mix_Chunk* chunk);
    void freeChunk(Mix_Chunk* chunk);
    static void channelFinished(int channel);

    // The one way into a mixer call that takes the audio lock.
    template <typename Call>
    decltype(auto) awakeFor(Call&& call)
    {
        const Awake awake(*this);
        return call();
    }

    bool open_ = false;
    bool hasDevice_ = false;
    int sampleRate_ = 0;
    std::unique_ptr<AudioThreadParking> parking_;
    // The sound on the effect channel: a chunk of its own over the samples,
    // which it keeps alive.
    Mix_Chunk* playing_ = nullptr;
    QByteArray playingSamples_;
};
