/*
 * Counts the mixed frames and finds the first sound after arm(). The hook runs on SDL's audio
 * thread and hands its results to the test through the atomics.
 */
#include "MixWatch.h"

#include "audio/AudioOutput.h"

#include <SDL_mixer.h>

#include <algorithm>

MixWatch::MixWatch(AudioOutput& output) : output_(output)
{
    const AudioOutput::Awake awake(output_);  // the hook is set under the audio lock
    Mix_SetPostMix(&MixWatch::watch, this);
}

MixWatch::~MixWatch()
{
    const AudioOutput::Awake awake(output_);
    Mix_SetPostMix(nullptr, nullptr);
}

void MixWatch::arm()
{
    // heard_ is cleared before armed_ is set; the other way round, a sound found in between would
    // be wiped out.
    heard_ = false;
    armed_ = true;
}

void MixWatch::watch(void* self, unsigned char* stream, int bytes)
{
    auto& watch = *static_cast<MixWatch*>(self);
    const auto* samples = reinterpret_cast<const qint16*>(stream);
    const int frames = bytes / (AudioOutput::kChannels * 2);
    watch.bufferFrames_ = frames;
    if (watch.armed_) {
        const qint16* const end = samples + AudioOutput::kChannels * frames;
        const qint16* const loud = std::find_if(samples, end, [](qint16 s) { return s != 0; });
        if (loud != end) {
            // Samples are interleaved, so the division gives the frame whichever channel is loud:
            // with two channels, samples 6 and 7 are both in frame 3.
            const qint64 frame = (loud - samples) / AudioOutput::kChannels;
            const auto offset = std::chrono::nanoseconds(frame * 1000000000LL / AudioOutput::kSampleRate);
            watch.soundFrame_ = watch.framesMixed_ + frame;
            watch.soundDue_ = (Clock::now() + offset).time_since_epoch().count();
            watch.armed_ = false;
            // Set last, so a test that sees heard() true finds the frame and the due time already
            // stored.
            watch.heard_ = true;
        }
    }
    watch.framesMixed_ += frames;
}
