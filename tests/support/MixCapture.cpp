/*
 * Plays the sound card's part: a thread started by the constructor renders the output buffer by
 * buffer in real time and appends the mix to samples_. The queries run on the caller's thread and
 * share samples_ with it under mutex_. The level and search queries work on a copy taken by
 * samplesBetween(), so rendering goes on while they compute. The waits only poll frames() through
 * waitUntil().
 */
#include "MixCapture.h"

#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int kChannels = SoundOutput::kChannels;
constexpr auto kBufferTime = std::chrono::microseconds(1'000'000LL * SoundOutput::kBufferFrames / SoundOutput::kSampleRate);

}  // namespace

MixCapture::MixCapture(SoundOutput& output) : output_(output), thread_([this] { run(); }) {}

MixCapture::~MixCapture()
{
    // The loop looks at the flag again only after its sleep, so the join can take about a buffer's
    // time.
    stopping_ = true;
    thread_.join();
}

// Keeps real time: each buffer is due one buffer's time after the last.
void MixCapture::run()
{
    std::vector<qint16> buffer(std::size_t(kChannels * SoundOutput::kBufferFrames));
    auto due = std::chrono::steady_clock::now();
    while (!stopping_) {
        if (listening_ > 0 || !output_.isResting()) {
            output_.render(buffer.data(), SoundOutput::kBufferFrames);
            // Locked only after rendering, so a query never waits for a render.
            std::lock_guard<std::mutex> lock(mutex_);
            samples_.insert(samples_.end(), buffer.begin(), buffer.end());
        }
        due += kBufferTime;
        const auto now = std::chrono::steady_clock::now();
        // A lag of up to four buffers is caught up, since sleep_until() returns at once for a time
        // already past.
        if (due < now - 4 * kBufferTime)
            due = now;  // a stall of the machine is not made up for
        std::this_thread::sleep_until(due);
    }
}

qint64 MixCapture::frames() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return qint64(samples_.size()) / kChannels;
}

std::vector<qint16> MixCapture::samplesBetween(qint64 first, qint64 last) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    const qint64 total = qint64(samples_.size()) / kChannels;
    first = std::clamp<qint64>(first, 0, total);
    // A reversed or out-of-range request gives an empty result: with 100 frames held, 150 to 120
    // becomes 100 to 100.
    last = std::clamp<qint64>(last, first, total);
    return {samples_.begin() + first * kChannels, samples_.begin() + last * kChannels};
}

int MixCapture::peakSince(qint64 frame) const
{
    return levelsBetween(frame, frames()).peak;
}

qint64 MixCapture::firstLoudFrame(qint64 frame, int threshold) const
{
    const std::vector<qint16> samples = samplesBetween(frame, frames());
    const auto loud = std::find_if(samples.begin(), samples.end(), [&](qint16 s) { return std::abs(int{s}) > threshold; });
    // The copy starts at frame 0 for a negative 'frame', so the offset is added to 0 then; sample
    // 7 lies in frame 3.
    return loud == samples.end() ? -1 : std::max<qint64>(frame, 0) + (loud - samples.begin()) / kChannels;
}

MixLevels MixCapture::levelsBetween(qint64 first, qint64 last) const
{
    const std::vector<qint16> samples = samplesBetween(first, last);
    MixLevels levels;
    double sumOfSquares = 0;
    for (const qint16 sample : samples) {
        levels.peak = std::max(levels.peak, std::abs(int{sample}));
        levels.clipped += std::abs(int{sample}) >= 32767 ? 1 : 0;
        sumOfSquares += double(sample) * sample;
    }
    // Silence or an empty range keeps -200, as the logarithm of 0 is not finite; a steady 16384
    // gives 20 * log10(0.5), about -6.
    if (sumOfSquares > 0)
        levels.rmsDbfs = 20 * std::log10(std::sqrt(sumOfSquares / double(samples.size())) / 32768.0);
    return levels;
}

bool MixCapture::waitUntilStill(std::chrono::milliseconds still, std::chrono::milliseconds timeout) const
{
    qint64 lastFrames = frames();
    auto lastChange = std::chrono::steady_clock::now();
    return waitUntil(
        [&] {
            const auto now = std::chrono::steady_clock::now();
            if (frames() != lastFrames) {
                lastFrames = frames();
                lastChange = now;
            }
            return now - lastChange >= still;
        },
        timeout);
}

bool MixCapture::waitForFrames(qint64 count, std::chrono::milliseconds timeout) const
{
    return waitUntil([&] { return frames() >= count; }, timeout);
}

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Tested before the deadline, so even a zero timeout checks the condition once.
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        QThread::msleep(2);
    }
    return true;
}
