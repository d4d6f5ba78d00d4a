#include "DiskAudioCapture.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QtEndian>

#include <cstdlib>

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
    return QFileInfo(path()).size() / kBytesPerFrame;
}

QByteArray DiskAudioCapture::samplesSince(qint64 frame) const
{
    QFile file(path());
    if (!file.open(QIODevice::ReadOnly) || !file.seek(frame * kBytesPerFrame))
        return {};
    QByteArray bytes = file.readAll();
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
        if (std::abs(int{qFromLittleEndian<qint16>(bytes.constData() + i)}) > threshold)
            return frame + i / kBytesPerFrame;
    }
    return -1;
}

bool DiskAudioCapture::waitForFrames(qint64 count, std::chrono::milliseconds timeout) const
{
    return waitUntil([&] { return frames() >= count; }, timeout);
}

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        QThread::msleep(2);
    }
    return true;
}
