/*
 * A keeper thread parks the audio thread by holding its device's lock while wanted_ is zero.
 * keepAwake(), letRest(), wakeWith() and stop() change the shared state under mutex_ and signal
 * changed_, on which the keeper sleeps.
 */
#include "audio/AudioThreadParking.h"

#include <SDL_audio.h>

using Clock = std::chrono::steady_clock;

AudioThreadParking::AudioThreadParking(unsigned device, std::chrono::milliseconds grace)
    : device_(device), grace_(grace), keeper_([this] { keep(); })
{
}

AudioThreadParking::~AudioThreadParking()
{
    stop();
}

void AudioThreadParking::keepAwake()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++wanted_;
    }
    changed_.notify_all();
}

void AudioThreadParking::letRest()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The grace period restarts only when the last want ends; a surplus letRest() leaves the
        // count at zero.
        if (wanted_ > 0 && --wanted_ == 0)
            quietSince_ = Clock::now();
    }
    changed_.notify_all();
}

void AudioThreadParking::wakeWith(const std::function<void()>& start)
{
    std::unique_lock<std::mutex> lock(mutex_);
    // Counted before any wait, so the keeper cannot park anew meanwhile. The want outlives this
    // call and needs its own letRest().
    ++wanted_;
    changed_.wait(lock, [this] { return handedStart_ == nullptr; });  // one hand-over at a time
    if (parked_) {
        // The keeper holds the audio lock: it starts the sound, then lets go.
        handedStart_ = &start;
        changed_.notify_all();
        changed_.wait(lock, [this] { return handedStart_ == nullptr; });
        return;
    }
    lock.unlock();
    changed_.notify_all();
    start();
}

void AudioThreadParking::stop()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (keeper_.joinable())
        keeper_.join();
}

void AudioThreadParking::keep()
{
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stopping_) {
        if (!mayPark(Clock::now())) {
            if (wanted_ > 0)
                changed_.wait(lock);
            else
                changed_.wait_until(lock, quietSince_ + grace_);
            continue;
        }
        // Never wait for the audio lock while holding ours: the audio
        // callback takes ours to let the output rest.
        lock.unlock();
        SDL_LockAudioDevice(device_);
        lock.lock();
        // A sound may have been wanted while the keeper waited for the audio lock, so the test is
        // repeated.
        if (mayPark(Clock::now()))
            parkUntilWanted(lock);
        lock.unlock();
        SDL_UnlockAudioDevice(device_);
        lock.lock();
    }
}

bool AudioThreadParking::mayPark(Clock::time_point now) const
{
    // With a grace of 1000 ms, a last letRest() at 5.0 s allows parking from 6.0 s.
    return !stopping_ && wanted_ == 0 && now >= quietSince_ + grace_;
}

void AudioThreadParking::parkUntilWanted(std::unique_lock<std::mutex>& lock)
{
    parked_ = true;
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || wanted_ > 0 || handedStart_ != nullptr; });
        if (handedStart_ != nullptr) {
            const std::function<void()>& start = *handedStart_;
            // Released because the start may end in letRest(), which takes this mutex.
            lock.unlock();
            start();
            lock.lock();
            // Only now may wakeWith() return: until here the keeper uses the caller's function by
            // reference.
            handedStart_ = nullptr;
            changed_.notify_all();
        }
        if (stopping_ || wanted_ > 0)
            break;
    }
    parked_ = false;
}
