#pragma once

#include <QString>
#include <map>
#include <memory>

struct Mix_Chunk;

// Effect sounds decoded to the mixer's format, kept while their files stay
// as they are: a sound played again (the explosion plays on every tick) is
// neither read nor converted again, and neither is a file that cannot be
// played. Needs the mixer open.
class EffectSoundCache {
public:
    // The file's sound; null when it cannot be played.
    std::shared_ptr<Mix_Chunk> sound(const QString& path);

private:
    // Changes with every write, replacement or change of mode of the file.
    struct FileStamp {
        quint64 device = 0, inode = 0;
        qint64 size = 0, modified = 0, changed = 0;  // times in nanoseconds
        bool operator==(const FileStamp& other) const;
    };
    struct Entry {
        FileStamp stamp;
        std::shared_ptr<Mix_Chunk> sound;
    };

    std::map<QString, Entry> entries_;
};
