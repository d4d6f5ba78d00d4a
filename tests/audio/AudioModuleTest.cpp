#include "audio/AudioModule.h"
#include "audio/DeferredAudio.h"
#include "DiskAudioCapture.h"
#include "ReturnsWithin.h"
#include "TestMedia.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <sys/stat.h>

using namespace std::chrono_literals;

namespace {

constexpr int kToneAmplitude = 8000;
constexpr qint64 kFramesPerSecond = 44100;
constexpr auto kWaitBound = 5s;
// Far longer than refusing a file takes.
constexpr auto kLoadBound = 2s;

// The effect sounds and the song player as the program has them: behind the
// audio module, which loads when first needed.
class AudioModuleTest : public testing::Test {
protected:
    QString writeMedia(const char* name, const QByteArray& bytes)
    {
        const QString path = media_.filePath(name);
        EXPECT_TRUE(writeBytes(path, bytes));
        return path;
    }

    QTemporaryDir media_;
    DiskAudioCapture capture_;
};

TEST_F(AudioModuleTest, FirstEffectSoundLoadsTheModuleAndIsHeard)
{
    AudioModule module(QStringLiteral(ZUMONAPPA_AUDIO_MODULE_PATH));
    DeferredEffectSounds sounds(module);
    ASSERT_EQ(module.loaded(), nullptr);

    sounds.play(writeMedia("tone.wav", wavTone(1.0, 440, kToneAmplitude)));

    ASSERT_NE(module.loaded(), nullptr) << module.errorString().toStdString();
    ASSERT_TRUE(capture_.waitForFrames(kFramesPerSecond / 2, kWaitBound));
    EXPECT_GT(capture_.peakSince(0), kToneAmplitude / 2);
}

TEST_F(AudioModuleTest, LoadsInTheBackgroundOnRequest)
{
    AudioModule module(QStringLiteral(ZUMONAPPA_AUDIO_MODULE_PATH));
    DeferredSongPlayer player(module);
    module.loadInBackground();
    EXPECT_FALSE(player.isPlaying());  // answers at once, loaded or not
    ASSERT_TRUE(waitUntil([&] { return module.loaded() != nullptr; }, kWaitBound))
        << module.errorString().toStdString();
    EXPECT_EQ(module.load(), module.loaded());

    DeferredEffectSounds sounds(module);
    const qint64 start = capture_.frames();
    sounds.play(writeMedia("tone.wav", wavTone(1.0, 440, kToneAmplitude)));
    ASSERT_TRUE(capture_.waitForFrames(start + kFramesPerSecond / 2, kWaitBound));
    EXPECT_GT(capture_.peakSince(start), kToneAmplitude / 2);
}

TEST_F(AudioModuleTest, OnlyOpeningASongLoadsTheModule)
{
    AudioModule module(QStringLiteral(ZUMONAPPA_AUDIO_MODULE_PATH));
    DeferredSongPlayer player(module);

    player.stop();
    player.seekToStart();
    player.close();
    EXPECT_FALSE(player.isPlaying());
    ASSERT_EQ(module.loaded(), nullptr) << "nothing but an open needs the sound libraries";

    ASSERT_TRUE(player.open(writeMedia("song.mid", midiFile({{0}, {{0, 2.0, 60}}}))));
    player.play();
    EXPECT_TRUE(player.isPlaying());
    player.stop();
    EXPECT_FALSE(player.isPlaying());
}

// Module files the loader must never be handed: a truncated one faults
// inside it (SIGBUS), a FIFO holds it, and the window with it, for good.
struct UnloadableCase {
    const char* name;
    // Puts something at 'path' in place of the module; false when it cannot.
    bool (*place)(const QString& path);
};

bool placeNothing(const QString&)
{
    return true;
}

// A copy cut short, as an interrupted copy leaves it: its headers are in,
// most of what they describe is not.
bool placeTruncatedCopy(const QString& path)
{
    constexpr qint64 kCopied = 16 * 1024;
    return QFile::copy(QStringLiteral(ZUMONAPPA_AUDIO_MODULE_PATH), path) && QFile::resize(path, kCopied);
}

bool placeFifo(const QString& path)
{
    return mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
}

class UnloadableModule : public testing::WithParamInterface<UnloadableCase>, public AudioModuleTest {};

TEST_P(UnloadableModule, SoundsAreSilentAndSongsDoNotOpen)
{
    const QString path = media_.filePath("zumonappa-audio.so");
    ASSERT_TRUE(GetParam().place(path));
    AudioModule module(path);
    DeferredEffectSounds sounds(module);
    DeferredSongPlayer player(module);

    module.loadInBackground();
    returnsWithin(kLoadBound, "the sounds before the module's load", [&] {
        sounds.play(writeMedia("tone.wav", wavTone(1.0, 440, kToneAmplitude)));
        EXPECT_FALSE(player.open(writeMedia("song.mid", midiFile({{0}, {{0, 1.0, 60}}}))));
        player.play();
    });

    EXPECT_EQ(module.loaded(), nullptr);
    EXPECT_FALSE(module.errorString().isEmpty());
    EXPECT_FALSE(player.isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Table, UnloadableModule, testing::Values(
    UnloadableCase{"missing", placeNothing},
    UnloadableCase{"truncated", placeTruncatedCopy},
    UnloadableCase{"fifo", placeFifo}),
    [](const testing::TestParamInfo<UnloadableCase>& info) { return info.param.name; });

}  // namespace
