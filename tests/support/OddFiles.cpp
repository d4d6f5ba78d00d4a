/*
 * Makes files that behave unusually when read, and counts the bytes the process reads from Linux's
 * /proc. The FIFO's guard thread lives as long as its object and is joined in the destructor.
 */
#include "OddFiles.h"

#include <QFile>
#include <chrono>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

constexpr auto kDeadline = 20s;
constexpr auto kPoll = 20ms;

} // namespace

UnwrittenFifo::UnwrittenFifo(const QString& path)
    : path_(QFile::encodeName(path)), created_(mkfifo(path_.constData(), 0644) == 0)
{
    // Without a FIFO of its own no guard runs, which is why the destructor asks joinable() first.
    if (created_)
        guard_ = std::thread([this] { guard(); });
}

UnwrittenFifo::~UnwrittenFifo()
{
    stop_ = true;
    if (guard_.joinable())
        guard_.join();
}

void UnwrittenFifo::guard()
{
    const auto deadline = std::chrono::steady_clock::now() + kDeadline;
    while (!stop_) {
        std::this_thread::sleep_for(kPoll);
        // Until the deadline the loop only polls stop_, so the destructor waits for about one poll
        // of 20 ms.
        if (std::chrono::steady_clock::now() < deadline)
            continue;
        // Opening for writing without blocking succeeds only while a reader
        // has the FIFO open.
        const int writer = open(path_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0) {
            // Set before close() gives the reader its end of file, so a test that has read to the
            // end finds it true.
            released_ = true;
            close(writer);
        }
    }
}

bool writeSparseFile(const QString& path, const QByteArray& head, qint64 size)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(head) == head.size() &&
           file.resize(size);
}

qint64 bytesReadSoFar()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n')) {
        // The label "rchar:" is six characters long, so mid(6) leaves the number. Reading this
        // file adds to the count a later call returns.
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return -1;
}
