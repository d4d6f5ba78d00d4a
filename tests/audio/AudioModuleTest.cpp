#include "MediaFolder.h"
#include "MixCapture.h"
#include "PrivateSoundServer.h"
#include "ReturnsWithin.h"
#include "TestMedia.h"
#include "audio/AudioModule.h"

#include <QFile>
#include <gtest/gtest.h>

#include <chrono>
#include <dlfcn.h>
#include <optional>
#include <sys/stat.h>

using namespace std::chrono_literals;

namespace {

constexpr int kToneAmplitude = 8000;
constexpr auto kWaitBound = 10s;
// Far longer than refusing a file takes.
constexpr auto kLoadBound = 2s;

bool synthesiserIsMapped()
{
    void* const module = dlopen(ZUMONAPPA_SYNTH_MODULE_PATH, RTLD_NOW | RTLD_NOLOAD);
    if (module != nullptr)
        dlclose(module);  // the reference NOLOAD took
    return module != nullptr;
}

// The effect sounds and the song player as the program has them: from the
// sound modules, which load when first needed. Those that listen do so at a
// sound server of their own.
class AudioModuleTest : public testing::Test {
protected:
    void startServer()
    {
        if (!PrivateSoundServer::isInstalled())
            GTEST_SKIP() << "pulseaudio, pactl or parec is not installed (Debian: pulseaudio pulseaudio-utils)";
        server_.emplace();
        ASSERT_TRUE(server_->isUp()) << "the private PulseAudio did not start";
        speakers_.emplace(server_->address());
        ASSERT_TRUE(speakers_->startsRecording(kWaitBound)) << "parec recorded nothing";
    }

    bool speakersHearTheTone() { return speakers_->nextLoudFrame(kToneAmplitude / 4, kWaitBound).has_value(); }

    MediaFolder media_;
    std::optional<PrivateSoundServer> server_;
    std::optional<SpeakerRecording> speakers_;
    AudioModule module_{QStringLiteral(ZUMONAPPA_AUDIO_MODULE_PATH), QStringLiteral(ZUMONAPPA_SYNTH_MODULE_PATH)};
};

// The press that asks for the first sound does not wait for the module; the
// sound comes once the module is in.
TEST_F(AudioModuleTest, TheFirstEffectSoundStartsTheLoadAndIsHeardOnceIn)
{
    startServer();
    if (IsSkipped())
        return;
    const QString tone = media_.write("tone.wav", wavTone(1.0, 440, kToneAmplitude));
    speakers_->drain();
    module_.play(tone);
    EXPECT_TRUE(speakersHearTheTone());
    EXPECT_NE(module_.loaded(), nullptr) << module_.errorString().toStdString();
}

TEST_F(AudioModuleTest, EffectSoundsNeedNoSynthesiserAndASongLoadsIt)
{
    EffectSounds& sounds = module_;
    SongPlayer& player = module_;
    ASSERT_FALSE(synthesiserIsMapped());
    module_.loadInBackground();
    ASSERT_TRUE(waitUntil([&] { return module_.loaded() != nullptr; }, kWaitBound)) << module_.errorString().toStdString();
    sounds.play(media_.write("tone.wav", wavTone(0.2, 440, kToneAmplitude)));
    player.stop();
    player.seekToStart();
    player.close();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FALSE(synthesiserIsMapped()) << "nothing but a song needs the synthesiser";

    player.prepare();
    ASSERT_TRUE(waitUntil([&] { return synthesiserIsMapped(); }, kWaitBound))
        << module_.errorString().toStdString();
    EXPECT_TRUE(synthesiserIsMapped());
}

// Without a server the song player loads and refuses the song, as with no
// sound device; the commands sent meanwhile were answered at once.
TEST_F(AudioModuleTest, ASongOpenedBeforeThePlayerIsInCountsAsPlayingUntilItTurnsOutUnplayable)
{
    SongPlayer& player = module_;
    ASSERT_TRUE(player.open(media_.write("song.mid", midiFile({{0}, {{0, 2.0, 60}}}))));
    player.play();
    EXPECT_TRUE(player.isPlaying() || player.openFailed());
    ASSERT_TRUE(waitUntil([&] { return player.openFailed(); }, kWaitBound)) << "the open never failed";
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FALSE(player.open(media_.write("other.mid", midiFile({{0}, {{0, 1.0, 60}}}))))
        << "with no server known, an open fails at once";
}

TEST_F(AudioModuleTest, ASongOpenedBeforeThePlayerIsInPlaysOnceItIs)
{
    startServer();
    if (IsSkipped())
        return;
    SongPlayer& player = module_;
    ASSERT_TRUE(player.open(media_.write("song.mid", midiFile({{0}, {{0, 2.0, 69, 0, 120}}}))));
    player.play();
    EXPECT_TRUE(player.isPlaying());
    EXPECT_TRUE(speakers_->nextLoudFrame(300, kWaitBound).has_value()) << "the song was never heard";
    EXPECT_TRUE(player.isPlaying());
    EXPECT_FALSE(player.openFailed());
}

// Module files the loader must never be handed: a truncated one faults
// inside it (SIGBUS), a FIFO holds it for good.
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
    AudioModule module(path, QStringLiteral(ZUMONAPPA_SYNTH_MODULE_PATH));
    EffectSounds& sounds = module;
    SongPlayer& player = module;

    returnsWithin(kLoadBound, "the first sound", [&] {
        sounds.play(media_.write("tone.wav", wavTone(1.0, 440, kToneAmplitude)));
    });
    ASSERT_TRUE(waitUntil([&] { return !module.errorString().isEmpty(); }, kWaitBound));
    EXPECT_FALSE(player.open(media_.write("song.mid", midiFile({{0}, {{0, 1.0, 60}}}))));
    player.play();

    EXPECT_EQ(module.loaded(), nullptr);
    EXPECT_FALSE(player.isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Table, UnloadableModule, testing::Values(
    UnloadableCase{"missing", placeNothing},
    UnloadableCase{"truncated", placeTruncatedCopy},
    UnloadableCase{"fifo", placeFifo}),
    [](const testing::TestParamInfo<UnloadableCase>& info) { return info.param.name; });

}  // namespace
