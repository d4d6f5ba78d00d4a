#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// Runs jobs one at a time, in the order posted, on a thread of its own, so
// slow loads never hold up the thread that asks for them; that thread runs
// at a low priority, so on a busy machine it also leaves the CPU to the
// window. The destructor runs the jobs still queued, then ends the thread;
// a job still running after kPatience (a read on a disk that does not
// answer) is left to finish on its own, so jobs must hold what they touch.
class SerialWorker {
public:
    static constexpr std::chrono::milliseconds kPatience{500};

    SerialWorker();
    ~SerialWorker();
    SerialWorker(const SerialWorker&) = delete;
    SerialWorker& operator=(const SerialWorker&) = delete;

    void post(std::function<void()> job);
    // Returns once every job posted so far has run.
    void waitUntilIdle();

private:
    // Shared with the thread, which may outlive the worker.
    struct Queue {
        std::mutex mutex;
        std::condition_variable changed;
        std::deque<std::function<void()>> jobs;
        bool busy = false;
        bool stopping = false;
        bool ended = false;
    };
    static void run(const std::shared_ptr<Queue>& queue);

    std::shared_ptr<Queue> queue_ = std::make_shared<Queue>();
    std::thread thread_;  // last, so it starts with everything above ready
};
