#include "audio/WaveEffectSounds.h"

#include "FileAccess.h"
#include "PathBytes.h"
#include "audio/EffectSoundLimits.h"
#include "audio/WaveHeader.h"

#include <sys/stat.h>
#include <tuple>

namespace {

// Far more than the game's few sounds; more paths than that start afresh.
constexpr std::size_t kMostSounds = 16;

qint64 nanoseconds(const timespec& time)
{
    return qint64(time.tv_sec) * 1000000000 + time.tv_nsec;
}

bool isWithinLimits(const WaveHeader& header)
{
    using namespace EffectSoundLimits;
    return header.channels <= kMostChannels && header.bitsPerSample <= kMostBitsPerSample &&
           header.sampleRate >= kLowestRate && header.sampleRate <= kHighestRate &&
           header.mostFrames() <= kLongestSeconds * header.sampleRate;
}

// Effect sounds are waveform files, checked against the limits before
// anything is decoded.
SoundOutput::Samples load(const QString& path)
{
    const QByteArray bytes = readWholeFile(path, EffectSoundLimits::kLargestFile);
    const std::optional<WaveHeader> header = readWaveHeader(bytes);
    if (!header || !isWithinLimits(*header))
        return nullptr;
    auto samples = std::make_shared<const std::vector<qint16>>(decodeWave(bytes, *header, SoundOutput::kSampleRate));
    return samples->empty() ? nullptr : samples;
}

} // namespace

bool WaveEffectSounds::FileStamp::operator==(const FileStamp& other) const
{
    return std::tie(device, inode, size, modified, changed)
        == std::tie(other.device, other.inode, other.size, other.modified, other.changed);
}

bool WaveEffectSounds::start(const QString& path)
{
    return output_.hasDevice() && output_.playEffect(samplesOf(path));
}

SoundOutput::Samples WaveEffectSounds::samplesOf(const QString& path)
{
    struct stat status {};
    if (stat(bytesOfPath(path).constData(), &status) != 0 || !S_ISREG(status.st_mode)) {
        entries_.erase(path);
        return nullptr;
    }
    const FileStamp stamp{quint64(status.st_dev), quint64(status.st_ino), qint64(status.st_size),
                          nanoseconds(status.st_mtim), nanoseconds(status.st_ctim)};
    const auto cached = entries_.find(path);
    if (cached != entries_.end() && cached->second.stamp == stamp)
        return cached->second.samples;
    if (cached == entries_.end() && entries_.size() >= kMostSounds)
        entries_.clear();
    // A file changed between the stamp and the read is read again at the
    // next play, as its stamp no longer matches.
    Entry& entry = entries_[path];
    entry = {stamp, load(path)};
    return entry.samples;
}
