/*
 * Runs posted jobs one at a time, in posting order, on a single low-priority thread. mutex_ guards
 * the queue and the flags, and changed_ signals new jobs, finished jobs and the stop alike.
 */
#include "audio/SerialWorker.h"

#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int kNiceness = 10;

}  // namespace

SerialWorker::SerialWorker() : thread_([this] { run(); }) {}

SerialWorker::~SerialWorker()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void SerialWorker::post(std::function<void()> job)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    changed_.notify_all();
}

void SerialWorker::waitUntilIdle()
{
    std::unique_lock<std::mutex> lock(mutex_);
    // An empty queue is not enough: a job leaves it before it runs, and busy_ covers that time.
    changed_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void SerialWorker::run()
{
    // Linux gives each thread its own niceness.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kNiceness);
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // Stopping ends the loop only once the queue is empty, so the destructor waits for jobs
        // already posted.
        if (jobs_.empty())
            return;
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();
        job();
        job = nullptr;  // what it holds goes before the job counts as done
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}
