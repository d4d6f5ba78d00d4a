#pragma once

#include "audio/PeakLimiter.h"
#include "audio/AudioBackEnd.h"

#include <QtGlobal>
#include <memory>
#include <mutex>
#include <vector>

struct pa_context;
struct pa_stream;
struct pa_threaded_mainloop;

// The program's one output: a stream on the desktop's sound server carrying
// the song and the one effect sound, mixed through the peak limiter. After a
// second of quiet the stream is corked, so the server can suspend its output;
// the next sound flushes what the server still holds and uncorks it, so it
// comes in the first frames played. The main loop's lock is taken only to
// cork, flush and uncork; the mix, and whether it rests, has a lock of its
// own, never held while taking the main loop's. No server is ever
// started: without one the output stays silent, and nothing else changes.
class SoundOutput : public SongOutput {
public:
    // The most frames mixed at once.
    static constexpr int kBufferFrames = 512;
    // Interleaved stereo 16-bit samples at kSampleRate.
    using Samples = std::shared_ptr<const std::vector<qint16>>;

    // RenderedDirectly: no server; the owner calls render() while the output
    // is not resting, as the server would (the tests listen so).
    enum class Sink { SoundServer, RenderedDirectly };

    explicit SoundOutput(Sink sink = Sink::SoundServer);
    ~SoundOutput() override;
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    bool hasDevice() const override { return hasDevice_; }
    // Corked, or never started: nothing sounds and nothing is rendered.
    bool isResting() const;

    // Starts the samples in the next frames mixed, cutting off the effect
    // sound playing; false for no samples, and the sound playing plays on.
    bool playEffect(Samples samples);
    void setSong(SongSource* song) override;
    void wake() override;

    // Mixes the next frames.
    void render(qint16* out, int frames);

private:
    bool connectToServer();
    template <typename Read, typename State>
    bool waitForServer(Read state, State ready);
    void disconnect();
    void noteSounding(bool sounding, int frames);
    static void onWritable(pa_stream* stream, size_t bytes, void* self);

    bool hasDevice_ = false;
    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;

    mutable std::mutex mixMutex_;  // everything below
    SongSource* song_ = nullptr;
    Samples effect_;
    std::size_t effectAt_ = 0;  // samples of the effect already played
    PeakLimiter limiter_;
    std::vector<float> block_;
    bool resting_ = true;
    int quietFrames_ = 0;
};
