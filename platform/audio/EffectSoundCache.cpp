#include "audio/EffectSoundCache.h"

#include "FileAccess.h"
#include "PathBytes.h"
#include "audio/EffectSoundLimits.h"
#include "audio/WaveHeader.h"

#include <QFile>
#include <SDL_mixer.h>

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

// Effect sounds are waveform files; the mixer would also decode other formats.
std::shared_ptr<Mix_Chunk> decode(const QByteArray& bytes)
{
    const std::optional<WaveHeader> header = readWaveHeader(bytes);
    if (!header || !isWithinLimits(*header))
        return nullptr;
    const QByteArray held = withDataChunkAsHeld(bytes, *header);
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(held.constData(), int(held.size())), 1);
    if (chunk == nullptr)
        return nullptr;
    return std::shared_ptr<Mix_Chunk>(chunk, Mix_FreeChunk);
}

std::shared_ptr<Mix_Chunk> load(const QString& path)
{
    QFile file;
    if (!openRegularFile(file, path) || file.size() > EffectSoundLimits::kLargestFile)
        return nullptr;
    return decode(file.read(EffectSoundLimits::kLargestFile));
}

} // namespace

bool EffectSoundCache::FileStamp::operator==(const FileStamp& other) const
{
    return device == other.device && inode == other.inode && size == other.size &&
           modified == other.modified && changed == other.changed;
}

std::shared_ptr<Mix_Chunk> EffectSoundCache::sound(const QString& path)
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
        return cached->second.sound;
    if (cached == entries_.end() && entries_.size() >= kMostSounds)
        entries_.clear();
    // A file changed between the stamp and the read is read again at the
    // next play, as its stamp no longer matches.
    Entry& entry = entries_[path];
    entry = {stamp, load(path)};
    return entry.sound;
}
