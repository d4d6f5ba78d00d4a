/*
 * Scales samples to a chosen peak, packs them as 16-bit values behind a 44-byte header and writes
 * the result in one go. The samples are converted first because the header holds their size in
 * bytes.
 */
#include "wav_writer.h"

#include "little_endian.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

QByteArray quantised(const std::vector<float>& samples, double peakDbfs)
{
    float peak = 0;
    for (float s : samples)
        peak = std::max(peak, std::fabs(s));
    // With a peak of -6 dBFS the loudest sample lands near 16422. Silent or empty input takes gain
    // 0, which avoids dividing by zero.
    const double gain = peak > 0 ? std::pow(10.0, peakDbfs / 20.0) * 32767.0 / peak : 0.0;
    QByteArray bytes;
    bytes.reserve(int(samples.size() * 2));
    for (float s : samples)
        put16(bytes, quint16(qint16(std::clamp(std::lround(s * gain), -32767L, 32767L))));
    return bytes;
}

} // namespace

void writeWav16(const std::vector<float>& samples, int sampleRate, double peakDbfs, const QString& path)
{
    const QByteArray pcm = quantised(samples, peakDbfs);
    QByteArray bytes;
    bytes.append("RIFF", 4);
    // The size leaves out the first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for the
    // data chunk's header make 36.
    put32(bytes, quint32(36 + pcm.size()));
    bytes.append("WAVE", 4);
    bytes.append("fmt ", 4);
    put32(bytes, 16);
    put16(bytes, 1); // PCM
    put16(bytes, 1); // mono
    put32(bytes, quint32(sampleRate));
    put32(bytes, quint32(sampleRate * 2));
    put16(bytes, 2);  // block align
    put16(bytes, 16); // bits per sample
    bytes.append("data", 4);
    put32(bytes, quint32(pcm.size()));
    bytes.append(pcm);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}
