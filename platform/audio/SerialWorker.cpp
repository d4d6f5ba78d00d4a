/*
 * Posted jobs reach the thread through a Queue whose one mutex guards the deque and flags, and
 * whose one condition variable signals both new work and finished work. Thread and worker share
 * its ownership, so a detached thread can still drain it.
 */
#include "audio/SerialWorker.h"

#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int kNiceness = 10;

}  // namespace

SerialWorker::SerialWorker() : thread_([queue = queue_] { run(queue); }) {}

SerialWorker::~SerialWorker()
{
    std::unique_lock<std::mutex> lock(queue_->mutex);
    queue_->stopping = true;
    queue_->changed.notify_all();
    // The patience covers the whole backlog, not each job: two queued jobs of 300 ms outlast 500
    // ms, so the thread is detached during the second.
    if (queue_->changed.wait_for(lock, kPatience, [this] { return queue_->ended; })) {
        lock.unlock();
        thread_.join();
    } else {
        thread_.detach();
    }
}

void SerialWorker::post(std::function<void()> job)
{
    {
        std::lock_guard<std::mutex> lock(queue_->mutex);
        queue_->jobs.push_back(std::move(job));
    }
    // Callers of waitUntilIdle() wait here too, so waking just one waiter could miss the thread.
    queue_->changed.notify_all();
}

void SerialWorker::waitUntilIdle()
{
    std::unique_lock<std::mutex> lock(queue_->mutex);
    queue_->changed.wait(lock, [this] { return queue_->jobs.empty() && !queue_->busy; });
}

void SerialWorker::run(const std::shared_ptr<Queue>& queue)
{
    // Linux gives each thread its own niceness.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kNiceness);
    std::unique_lock<std::mutex> lock(queue->mutex);
    for (;;) {
        queue->changed.wait(lock, [&] { return queue->stopping || !queue->jobs.empty(); });
        // Empty here implies stopping, so queued jobs run first.
        if (queue->jobs.empty()) {
            queue->ended = true;
            queue->changed.notify_all();
            return;
        }
        std::function<void()> job = std::move(queue->jobs.front());
        queue->jobs.pop_front();
        // Set before unlocking, or waitUntilIdle() could return with this job still to run.
        queue->busy = true;
        lock.unlock();
        job();
        job = nullptr;  // what it holds goes before the job counts as done
        lock.lock();
        queue->busy = false;
        queue->changed.notify_all();
    }
}
