// Loaded into the built game with LD_PRELOAD, this measures how long its GUI
// thread keeps the event loop waiting: from the QCoreApplication on, a
// thread of its own posts a call to the GUI thread every 2 ms (once the
// previous one has run) and logs, for each, when it was posted, how long it
// waited, and how the GUI thread spent that time: running on a CPU, or ready
// to run but waiting for one (the kernel's run-queue time: other programs'
// load on a busy machine); the rest it was blocked. To the file named by
// ZUMONAPPA_STALL_LOG:
//     <posted, ns since the epoch> <waited, µs> <waiting for a CPU, µs> <running, µs>
// The game itself is not changed.
#include <QCoreApplication>
#include <QMetaObject>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::system_clock;

// Nanoseconds the process's main thread, its GUI thread, has spent running
// and waiting on a run queue.
struct SchedulerTimes {
    long long running = 0;
    long long waiting = 0;
};

SchedulerTimes guiThreadTimes()
{
    static const std::string path = "/proc/self/task/" + std::to_string(getpid()) + "/schedstat";
    SchedulerTimes times;
    if (std::FILE* file = std::fopen(path.c_str(), "r")) {
        if (std::fscanf(file, "%lld %lld", &times.running, &times.waiting) != 2)
            times = {};
        std::fclose(file);
    }
    return times;
}

class StallProbe {
public:
    explicit StallProbe(std::FILE* log) : log_(log), thread_([this] { run(); }) {}

    ~StallProbe()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        thread_.join();
        std::fclose(log_);
    }

private:
    void run()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!stopping_) {
            answered_ = false;
            const SchedulerTimes before = guiThreadTimes();
            const Clock::time_point posted = Clock::now();
            // The answer is timed by the GUI thread itself, so the probe's
            // own wake-up never counts.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [this] {
                    const Clock::time_point answered = Clock::now();
                    std::lock_guard<std::mutex> answer(mutex_);
                    answeredAt_ = answered;
                    answered_ = true;
                    changed_.notify_all();
                },
                Qt::QueuedConnection);
            changed_.wait(lock, [this] { return answered_ || stopping_; });
            if (!answered_)
                break;
            const SchedulerTimes after = guiThreadTimes();
            const auto waited = std::chrono::duration_cast<std::chrono::microseconds>(answeredAt_ - posted);
            std::fprintf(log_, "%lld %lld %lld %lld\n",
                         static_cast<long long>(
                             std::chrono::duration_cast<std::chrono::nanoseconds>(posted.time_since_epoch()).count()),
                         static_cast<long long>(waited.count()), (after.waiting - before.waiting) / 1000,
                         (after.running - before.running) / 1000);
            std::fflush(log_);
            changed_.wait_for(lock, 2ms, [this] { return stopping_; });
        }
    }

    std::FILE* log_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool answered_ = false;
    Clock::time_point answeredAt_;
    bool stopping_ = false;
    std::thread thread_;
};

StallProbe* probe = nullptr;

void stopProbe()
{
    delete probe;
    probe = nullptr;
}

void startProbe()
{
    const QByteArray path = qgetenv("ZUMONAPPA_STALL_LOG");
    std::FILE* log = path.isEmpty() ? nullptr : std::fopen(path.constData(), "w");
    if (!log)
        return;
    probe = new StallProbe(log);
    qAddPostRoutine(stopProbe);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(startProbe)
