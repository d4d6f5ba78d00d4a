#pragma once

#include <QByteArray>
#include <QString>
#include <map>

class AudioOutput;

// Effect sounds decoded to the mixer's format, kept while their files stay
// as they are: a sound played again (the explosion plays on every tick) is
// neither read nor converted again, and neither is a file that cannot be
// played. The samples are plain memory: dropping them never waits on the
// mixer. The output must outlive the cache.
class EffectSoundCache {
public:
    explicit EffectSoundCache(AudioOutput& output) : output_(output) {}

    // The file's samples in the mix's format; empty when it cannot be played.
    QByteArray sound(const QString& path);

private:
    // Changes with every write, replacement or change of mode of the file.
    struct FileStamp {
        quint64 device = 0, inode = 0;
        qint64 size = 0, modified = 0, changed = 0;  // times in nanoseconds
        bool operator==(const FileStamp& other) const;
    };
    struct Entry {
        FileStamp stamp;
        QByteArray sound;
    };

    QByteArray load(const QString& path) const;

    AudioOutput& output_;
    std::map<QString, Entry> entries_;
};
