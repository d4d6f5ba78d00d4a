#include "audio/SoundOutput.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <utility>

namespace {

constexpr char kApplicationName[] = "ズモナッパ";
constexpr char kIconName[] = "zumonappa";
constexpr char kRole[] = "game";
constexpr int kBytesPerFrame = SongOutput::kChannels * sizeof(qint16);
constexpr int kRestAfterFrames = SongOutput::kSampleRate;  // a second of quiet
// The server holds two buffers: a sound started while the stream runs waits
// at most that long, one started at rest not at all.
constexpr int kTargetFrames = 2 * SoundOutput::kBufferFrames;
constexpr int kRequestFrames = SoundOutput::kBufferFrames / 2;
// A server that takes the connection but never answers counts as none.
constexpr pa_usec_t kPatienceMicroseconds = 3'000'000;
// The song's loud peaks are held under -1 dBFS; the limiter lets go over half
// a second, too slowly to pump with the beat.
constexpr float kCeiling = 0.891f;
constexpr float kReleaseSeconds = 0.5f;
constexpr float kSampleScale = 1.0f / 32768.0f;

// A state change of the context or the stream wakes whoever waits for it.
template <typename Changed>
void signalLoop(Changed*, void* loop)
{
    pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0);
}

// Nothing waits for the server's answer.
void forget(pa_operation* operation)
{
    if (operation != nullptr)
        pa_operation_unref(operation);
}

pa_proplist* applicationProperties()
{
    pa_proplist* properties = pa_proplist_new();
    pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, kApplicationName);
    pa_proplist_sets(properties, PA_PROP_APPLICATION_ICON_NAME, kIconName);
    pa_proplist_sets(properties, PA_PROP_MEDIA_ROLE, kRole);
    return properties;
}

}  // namespace

SoundOutput::SoundOutput(Sink sink)
    : limiter_(kCeiling, kReleaseSeconds, kSampleRate), block_(std::size_t(kChannels * kBufferFrames))
{
    hasDevice_ = sink == Sink::RenderedDirectly || connectToServer();
}

SoundOutput::~SoundOutput()
{
    disconnect();
}

void SoundOutput::disconnect()
{
    if (loop_ != nullptr)
        pa_threaded_mainloop_stop(loop_);
    if (pa_stream* stream = std::exchange(stream_, nullptr)) {
        pa_stream_disconnect(stream);
        pa_stream_unref(stream);
    }
    if (pa_context* context = std::exchange(context_, nullptr)) {
        pa_context_disconnect(context);
        pa_context_unref(context);
    }
    if (pa_threaded_mainloop* loop = std::exchange(loop_, nullptr))
        pa_threaded_mainloop_free(loop);
}

bool SoundOutput::isResting() const
{
    std::lock_guard<std::mutex> lock(mixMutex_);
    return resting_;
}

bool SoundOutput::playEffect(Samples samples)
{
    if (!samples || samples->empty())
        return false;
    {
        std::lock_guard<std::mutex> lock(mixMutex_);
        // The sound cut off is freed here, not on the output's thread.
        std::swap(effect_, samples);
        effectAt_ = 0;
    }
    wake();
    return true;
}

void SoundOutput::setSong(SongSource* song)
{
    std::lock_guard<std::mutex> lock(mixMutex_);
    song_ = song;
}

void SoundOutput::wake()
{
    bool wasResting = false;
    {
        std::lock_guard<std::mutex> lock(mixMutex_);
        quietFrames_ = 0;
        wasResting = resting_;
        resting_ = false;
    }
    if (!wasResting || stream_ == nullptr)
        return;
    // What the server held from before the rest goes, so the sound is the
    // first thing it plays.
    pa_threaded_mainloop_lock(loop_);
    forget(pa_stream_flush(stream_, nullptr, nullptr));
    forget(pa_stream_cork(stream_, 0, nullptr, nullptr));
    pa_threaded_mainloop_unlock(loop_);
}

void SoundOutput::render(qint16* out, int frames)
{
    std::lock_guard<std::mutex> lock(mixMutex_);
    bool sounding = false;
    for (int done = 0; done < frames; done += kBufferFrames) {
        const int now = std::min(kBufferFrames, frames - done);
        float* const block = block_.data();
        if (!(song_ != nullptr && song_->render(block, now)))
            std::fill_n(block, kChannels * now, 0.0f);
        else
            sounding = true;
        if (effect_ && effectAt_ < effect_->size()) {
            const std::size_t count = std::min(effect_->size() - effectAt_, std::size_t(kChannels * now));
            const qint16* from = effect_->data() + effectAt_;
            for (std::size_t i = 0; i < count; ++i)
                block[i] += from[i] * kSampleScale;
            effectAt_ += count;
            sounding = true;
        }
        limiter_.process(block, out + kChannels * done, now);
    }
    noteSounding(sounding, frames);
}

// With the mix's lock held, so a wake comes before or after the whole render.
void SoundOutput::noteSounding(bool sounding, int frames)
{
    quietFrames_ = sounding ? 0 : std::min(quietFrames_ + frames, kRestAfterFrames);
    if (resting_ || quietFrames_ < kRestAfterFrames)
        return;
    resting_ = true;
    // On the main loop's own thread, its lock held: the server calls render().
    if (stream_ != nullptr)
        forget(pa_stream_cork(stream_, 1, nullptr, nullptr));
}

bool SoundOutput::connectToServer()
{
    loop_ = pa_threaded_mainloop_new();
    pa_proplist* const properties = applicationProperties();
    if (loop_ != nullptr)
        context_ = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(loop_), kApplicationName, properties);
    bool ready = context_ != nullptr && pa_threaded_mainloop_start(loop_) == 0;
    if (ready) {
        pa_threaded_mainloop_lock(loop_);
        pa_context_set_state_callback(context_, &signalLoop<pa_context>, loop_);
        ready = pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) == 0
            && waitForServer([this] { return pa_context_get_state(context_); }, PA_CONTEXT_READY);
        const pa_sample_spec spec{PA_SAMPLE_S16LE, kSampleRate, kChannels};
        if (ready)
            stream_ = pa_stream_new_with_proplist(context_, kApplicationName, &spec, nullptr, properties);
        ready = stream_ != nullptr;
        if (ready) {
            pa_stream_set_state_callback(stream_, &signalLoop<pa_stream>, loop_);
            pa_stream_set_write_callback(stream_, &SoundOutput::onWritable, this);
            constexpr auto kServersChoice = std::uint32_t(-1);
            const pa_buffer_attr buffer{kServersChoice, kTargetFrames * kBytesPerFrame, kServersChoice,
                                        kRequestFrames * kBytesPerFrame, kServersChoice};
            const auto flags = pa_stream_flags_t(PA_STREAM_START_CORKED | PA_STREAM_ADJUST_LATENCY);
            ready = pa_stream_connect_playback(stream_, nullptr, &buffer, flags, nullptr, nullptr) == 0
                && waitForServer([this] { return pa_stream_get_state(stream_); }, PA_STREAM_READY);
        }
        pa_threaded_mainloop_unlock(loop_);
    }
    pa_proplist_free(properties);
    if (!ready)
        disconnect();  // nothing of the server is kept: the mix runs for nobody
    return ready;
}

// With the loop's lock held: whether the context or stream became ready
// before it failed or the server had had its time.
template <typename Read, typename State>
bool SoundOutput::waitForServer(Read state, State ready)
{
    struct Patience {
        pa_threaded_mainloop* loop;
        bool over = false;
    } patience{loop_};
    const auto onTimeout = [](pa_mainloop_api*, pa_time_event*, const struct timeval*, void* waiting) {
        auto& patience = *static_cast<Patience*>(waiting);
        patience.over = true;
        pa_threaded_mainloop_signal(patience.loop, 0);
    };
    pa_mainloop_api* const api = pa_threaded_mainloop_get_api(loop_);
    struct timeval due {};
    pa_timeval_add(pa_gettimeofday(&due), kPatienceMicroseconds);
    pa_time_event* const timer = api->time_new(api, &due, onTimeout, &patience);
    // Both kinds of state count their good ones first, up to ready.
    while (state() < ready && !patience.over)
        pa_threaded_mainloop_wait(loop_);
    api->time_free(timer);
    return state() == ready;
}

void SoundOutput::onWritable(pa_stream* stream, size_t bytes, void* self)
{
    void* data = nullptr;
    size_t size = bytes;
    if (pa_stream_begin_write(stream, &data, &size) < 0 || data == nullptr)
        return;
    size -= size % kBytesPerFrame;
    static_cast<SoundOutput*>(self)->render(static_cast<qint16*>(data), int(size / kBytesPerFrame));
    pa_stream_write(stream, data, size, nullptr, 0, PA_SEEK_RELATIVE);
}
