#pragma once

#include "MixCapture.h"
#include "RecordingMessageBoxes.h"
#include "audio/FluidSynthPlayer.h"
#include "audio/MciSongDevice.h"
#include "audio/SerialWorker.h"
#include "audio/SoundOutput.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <optional>

// A job that holds a loader, and whatever is posted after it, until opened.
class LoaderGate {
public:
    LoaderGate(SerialWorker& loader, bool closed);
    ~LoaderGate() { open(); }
    void open();

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool closed_;
};

// The song device on the real player, its output rendered directly. The
// player loads on a loader of the test's own; with 'holdLoader' that loader
// is held (the SoundFont and every song waiting) until gate_ is opened.
class SongPlayerFixture : public testing::Test {
protected:
    static constexpr double kFramesPerSecond = SoundOutput::kSampleRate;

    explicit SongPlayerFixture(bool holdLoader = false) : gate_(loader_, holdLoader) {}
    void TearDown() override { gate_.open(); }

    QString writeSong(const char* name, const QByteArray& bytes);
    unsigned send(const QString& command);
    unsigned open(const QString& path);
    // Opens and waits for the song to load, so that timings count the song only.
    unsigned openLoaded(const QString& path);
    QString mode();
    // The game's once-a-second check: a song no longer playing starts over.
    void loopCheck();
    // The frames written when the song was first seen stopped, or nothing
    // if it never stopped.
    std::optional<qint64> framesWhenStopped();
    // Plays from where the song is and returns the seconds of mix from the
    // play to the first "stopped", or nothing if it never stopped.
    std::optional<double> playToTheEnd();

    QTemporaryDir media_;
    SoundOutput output_{SoundOutput::Sink::RenderedDirectly};
    MixCapture capture_{output_};
    SerialWorker loader_;
    LoaderGate gate_;
    FluidSynthPlayer player_{output_, &loader_};
    RecordingMessageBoxes boxes_;
    MciSongDevice device_{player_, boxes_, "ズモナッパ"};
};
