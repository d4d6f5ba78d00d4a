#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// Parks SDL's audio thread while no sound is wanted. A paused SDL 2.26 device
// still wakes its thread for every buffer to write silence (measured: as much
// CPU as mixing silence, 0.3 % of a core), but a thread waiting for its
// device's lock costs nothing. So a keeper thread takes that lock once no
// sound has been wanted for the grace period, and gives it back when one is.
//
// While the thread is parked, any call that takes the audio lock waits for
// the next wake-up: wrap such calls in keepAwake() and letRest().
class AudioThreadParking {
public:
    // 'device' is the open SDL audio device whose thread is parked.
    AudioThreadParking(unsigned device, std::chrono::milliseconds grace);
    ~AudioThreadParking();
    AudioThreadParking(const AudioThreadParking&) = delete;
    AudioThreadParking& operator=(const AudioThreadParking&) = delete;

    // Wants sound until the matching letRest(); from any thread, never waits
    // for the audio thread.
    void keepAwake();
    // Ends one keepAwake(); from any thread, the audio callback too.
    void letRest();
    // As keepAwake(), then runs 'start' (a mixer call that starts a sound)
    // before the audio thread mixes its next buffer: a parked thread wakes
    // with the sound already there instead of first writing a silent buffer.
    void wakeWith(const std::function<void()>& start);
    // Gives the lock back for good and ends the keeper; keepAwake() and
    // letRest() then only count.
    void stop();

private:
    void keep();
    bool mayPark(std::chrono::steady_clock::time_point now) const;
    void parkUntilWanted(std::unique_lock<std::mutex>& lock);

    const unsigned device_;
    const std::chrono::milliseconds grace_;
    std::mutex mutex_;
    std::condition_variable changed_;
    int wanted_ = 0;
    std::chrono::steady_clock::time_point quietSince_ = std::chrono::steady_clock::now();
    bool parked_ = false;
    const std::function<void()>* handedStart_ = nullptr;  // for the keeper to run while parked
    bool stopping_ = false;
    std::thread keeper_;  // last, so it starts with everything above ready
};
