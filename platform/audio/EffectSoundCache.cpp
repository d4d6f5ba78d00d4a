#include "audio/EffectSoundCache.h"

#include "FileAccess.h"
#include "PathBytes.h"
#include "audio/AudioOutput.h"
#include "audio/EffectSoundLimits.h"
#include "audio/WaveHeader.h"


#include <sys/stat.h>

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

} // namespace

bool EffectSoundCache::FileStamp::operator==(const FileStamp& other) const
{
    return device == other.device && inode == other.inode && size == other.size &&
           modified == other.modified && changed == other.changed;
}

QByteArray EffectSoundCache::sound(const QString& path)
{
    struct stat status {};
    if (stat(bytesOfPath(path).constData(), &status) != 0 || !S_ISREG(status.st_mode)) {
        entries_.erase(path);
        return {};
    }
    const FileStamp stamp{quint64(status.st_dev), quint64(status.st_ino), qint64(status.st_size),
                          nanoseconds(status.st_mtim), nanoseconds(status.st_ctim)};
    const auto cached = entries_.find(path);
    if (cached != entries_.end() && cached->second.stamp == stamp)
        return cached->second.sound;
    if (cached == entries_.end() && entries_.size() >= kMostSounds)
        entries_.clear();
    // A file changed between the stamp and the read is read again at the
    // next play, as its stamp no longer matches.
    Entry& entry = entries_[path];
    entry = {stamp, load(path)};
    return entry.sound;
}

// Effect sounds are waveform files; the mixer would also decode other formats.
QByteArray EffectSoundCache::load(const QString& path) const
{
    const QByteArray bytes = readWholeFile(path, EffectSoundLimits::kLargestFile);
    const std::optional<WaveHeader> header = readWaveHeader(bytes);
    if (!header || !isWithinLimits(*header))
        return {};
    return output_.decodeWave(withDataChunkAsHeld(bytes, *header));
}
