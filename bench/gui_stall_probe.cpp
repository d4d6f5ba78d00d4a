// Loaded into the built game with LD_PRELOAD, this measures how long its GUI
// thread keeps the event loop waiting: from the QCoreApplication on, a
// thread of its own posts a call to the GUI thread every 2 ms (once the
// previous one has run) and logs, for each, when it was posted and how long
// it waited, to the file named by ZUMONAPPA_STALL_LOG:
//     <posted, ns since the epoch> <waited, µs>
// The game itself is not changed.
#include <QCoreApplication>
#include <QMetaObject>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::system_clock;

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
            const Clock::time_point posted = Clock::now();
            answered_ = false;
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [this] {
                    std::lock_guard<std::mutex> answer(mutex_);
                    answered_ = true;
                    changed_.notify_all();
                },
                Qt::QueuedConnection);
            changed_.wait(lock, [this] { return answered_ || stopping_; });
            const auto waited = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - posted);
            std::fprintf(log_, "%lld %lld\n",
                         static_cast<long long>(
                             std::chrono::duration_cast<std::chrono::nanoseconds>(posted.time_since_epoch()).count()),
                         static_cast<long long>(waited.count()));
            std::fflush(log_);
            changed_.wait_for(lock, 2ms, [this] { return stopping_; });
        }
    }

    std::FILE* log_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool answered_ = false;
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
