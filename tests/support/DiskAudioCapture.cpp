/*
 * Has SDL write its mix to a file in a temporary folder and measures that file while it grows.
 * Positions are counted in frames of four bytes, two 16-bit samples each, and samplesSince() turns
 * them into byte offsets for the level methods. The waiting methods poll the file size through
 * waitUntil().
 */
#include "DiskAudioCapture.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QtEndian>

#include <cmath>
#include <cstdlib>

// path() needs dir_, which is declared first and so is ready here.
DiskAudioCapture::DiskAudioCapture()
    : driver_("SDL_AUDIODRIVER", "disk"), file_("SDL_DISKAUDIOFILE", QFile::encodeName(path()))
{
}

QString DiskAudioCapture::path() const
{
    return dir_.filePath(QStringLiteral("mix.raw"));
}

qint64 DiskAudioCapture::frames() const
{
    // A frame only partly written is not counted: 4098 bytes are 1024 frames. A missing file
    // counts as 0.
    return QFileInfo(path()).size() / kBytesPerFrame;
}

QByteArray DiskAudioCapture::samplesSince(qint64 frame) const
{
    QFile file(path());
    if (!file.open(QIODevice::ReadOnly) || !file.seek(frame * kBytesPerFrame))
        return {};
    QByteArray bytes = file.readAll();
    // Drops half a sample at the end, which would otherwise be read past the data.
    bytes.truncate(bytes.size() - bytes.size() % 2);
    return bytes;
}

int DiskAudioCapture::peakSince(qint64 frame) const
{
    const QByteArray bytes = samplesSince(frame);
    int peak = 0;
    for (qsizetype i = 0; i < bytes.size(); i += 2)
        peak = std::max(peak, std::abs(int{qFromLittleEndian<qint16>(bytes.constData() + i)}));
    return peak;
}

qint64 DiskAudioCapture::firstLoudFrame(qint64 frame, int threshold) const
{
    const QByteArray bytes = samplesSince(frame);
    for (qsizetype i = 0; i < bytes.size(); i += 2) {
        // Byte offset 10 lies in the third frame, so the result is frame + 2. Widening to int lets
        // -32768 have a magnitude.
        if (std::abs(int{qFromLittleEndian<qint16>(bytes.constData() + i)}) > threshold)
            return frame + i / kBytesPerFrame;
    }
    return -1;
}

MixLevels DiskAudioCapture::levelsBetween(qint64 first, qint64 last) const
{
    const QByteArray bytes = samplesSince(first).left((last - first) * kBytesPerFrame);
    MixLevels levels;
    double sumOfSquares = 0;
    for (qsizetype i = 0; i < bytes.size(); i += 2) {
        const int sample = qFromLittleEndian<qint16>(bytes.constData() + i);
        levels.peak = std::max(levels.peak, std::abs(sample));
        levels.clipped += std::abs(sample) >= 32767 ? 1 : 0;
        sumOfSquares += double(sample) * sample;
    }
    // Silence keeps the default, since the logarithm of zero is no number. A steady 16384 gives
    // about -6 dBFS.
    if (sumOfSquares > 0)
        levels.rmsDbfs = 20 * std::log10(std::sqrt(sumOfSquares / double(bytes.size() / 2)) / 32768.0);
    return levels;
}

// Every change in size starts the quiet period again. A file that never appears also counts as
// still.
bool DiskAudioCapture::waitUntilStill(std::chrono::milliseconds still, std::chrono::milliseconds timeout) const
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

bool DiskAudioCapture::waitForFrames(qint64 count, std::chrono::milliseconds timeout) const
{
    return waitUntil([&] { return frames() >= count; }, timeout);
}

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The condition is tried before the deadline, so one that already holds succeeds even with a
    // zero timeout.
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        QThread::msleep(2);
    }
    return true;
}
