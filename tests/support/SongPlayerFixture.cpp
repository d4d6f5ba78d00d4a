/*
 * Drives the song device with MCI command strings and measures songs in captured frames of the mix
 * rather than by the clock. A song has to be opened, under the alias FILE, before the methods that
 * play it or ask for its mode.
 */
#include "SongPlayerFixture.h"

#include "TestMedia.h"

#include <array>
#include <chrono>

using namespace std::chrono_literals;

namespace {

constexpr auto kWaitBound = 10s;

}  // namespace

LoaderGate::LoaderGate(SerialWorker& loader, bool closed) : closed_(closed)
{
    // The job occupies the loader while it waits; with 'closed' false it ends at once.
    loader.post([this] {
        std::unique_lock<std::mutex> lock(mutex_);
        opened_.wait(lock, [this] { return !closed_; });
    });
}

void LoaderGate::open()
{
    {
        // Changed under the mutex, so the job cannot miss it between checking closed_ and going to
        // sleep.
        std::lock_guard<std::mutex> lock(mutex_);
        closed_ = false;
    }
    opened_.notify_all();
}

QString SongPlayerFixture::writeSong(const char* name, const QByteArray& bytes)
{
    const QString path = media_.filePath(name);
    EXPECT_TRUE(writeBytes(path, bytes));
    return path;
}

unsigned SongPlayerFixture::send(const QString& command)
{
    return device_.mciSendString(command, nullptr, 0);
}

unsigned SongPlayerFixture::open(const QString& path)
{
    // The quotes keep a path with spaces in one piece.
    return send("open \"" + path + "\" alias FILE");
}

unsigned SongPlayerFixture::openLoaded(const QString& path)
{
    const unsigned result = open(path);
    loader_.waitUntilIdle();
    return result;
}

QString SongPlayerFixture::mode()
{
    std::array<char, 16> reply{};
    EXPECT_EQ(device_.mciSendString("status FILE mode", reply.data(), reply.size()), 0u);
    return QString::fromLatin1(reply.data());
}

void SongPlayerFixture::loopCheck()
{
    std::array<char, 16> reply{};
    // A status that fails is treated like a song still playing: nothing is started over.
    if (device_.mciSendString("status FILE mode", reply.data(), reply.size()) != 0
        || QByteArray(reply.data()) == "playing")
        return;
    EXPECT_EQ(send("seek FILE to 0"), 0u);
    EXPECT_EQ(send("play File"), 0u);
}

std::optional<qint64> SongPlayerFixture::framesWhenStopped()
{
    if (!waitUntil([&] { return mode() == "stopped"; }, kWaitBound))
        return std::nullopt;
    // Read after the poll that saw the stop, so the count can lie a little past the song's end.
    return capture_.frames();
}

std::optional<double> SongPlayerFixture::playToTheEnd()
{
    const qint64 start = capture_.frames();
    EXPECT_EQ(send("play FILE"), 0u);
    // Without this check, a play that never started would look like a song of almost no length.
    EXPECT_EQ(mode(), "playing");
    const std::optional<qint64> stopped = framesWhenStopped();
    if (!stopped)
        return std::nullopt;
    // kFramesPerSecond is a double, so the division keeps fractions of a second.
    return (*stopped - start) / kFramesPerSecond;
}
