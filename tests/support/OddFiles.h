#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <thread>

// Entries that are not the files their names promise, for the tests of the
// readers, and what a read costs.

// A FIFO nobody writes to: opening it to read would wait for good. After a
// deadline far beyond any read, a guard lets such a reader go (it opens the
// FIFO for writing and closes it, which ends the reader's file) and notes it,
// so a test that blocked there ends and fails instead of hanging.
class UnwrittenFifo {
public:
    explicit UnwrittenFifo(const QString& path);
    ~UnwrittenFifo();
    UnwrittenFifo(const UnwrittenFifo&) = delete;
    UnwrittenFifo& operator=(const UnwrittenFifo&) = delete;

    bool created() const { return created_; }
    // A reader blocked on the FIFO had to be let go.
    bool releasedAReader() const { return released_; }

private:
    void guard();

    QByteArray path_;
    bool created_ = false;
    std::atomic<bool> stop_{false};
    std::atomic<bool> released_{false};
    std::thread guard_;
};

// A file of 'size' bytes starting with 'head'; the rest reads as zeros but
// takes no room on the disk.
bool writeSparseFile(const QString& path, const QByteArray& head, qint64 size);

// Bytes this process has read through read calls of any kind so far.
qint64 bytesReadSoFar();
