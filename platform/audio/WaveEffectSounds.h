#pragma once

#include "EffectSounds.h"
#include "audio/SoundOutput.h"

#include <QString>
#include <map>

// Effect sounds on the output's one effect sound: each play cuts off the
// sound still playing and returns at once. A file's samples are decoded once
// and kept while the file stays as it is: a sound played again (the
// explosion plays on every tick) is neither read nor decoded again, and
// neither is a file that cannot be played, which leaves everything as it
// was. The output must outlive this.
class WaveEffectSounds : public EffectSounds {
public:
    explicit WaveEffectSounds(SoundOutput& output) : output_(output) {}
    WaveEffectSounds(const WaveEffectSounds&) = delete;
    WaveEffectSounds& operator=(const WaveEffectSounds&) = delete;

    void play(const QString& path) override { start(path); }
    // As play(); true when the sound started.
    bool start(const QString& path);
    // The file's samples in the output's format; null when it cannot be played.
    SoundOutput::Samples samplesOf(const QString& path);

private:
    // Changes with every write, replacement or change of mode of the file.
    struct FileStamp {
        quint64 device = 0, inode = 0;
        qint64 size = 0, modified = 0, changed = 0;  // times in nanoseconds
        bool operator==(const FileStamp& other) const;
    };
    struct Entry {
        FileStamp stamp;
        SoundOutput::Samples samples;
    };

    SoundOutput& output_;
    std::map<QString, Entry> entries_;
};
