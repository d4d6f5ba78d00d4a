/*
 * Runs the mixer, effect sounds and song device where no audio device can be opened. Each case
 * sets SDL's driver variables before the output is built, then plays sounds and sends song
 * commands, checking the codes that come back.
 */
#include "MessageBoxes.h"
#include "audio/AudioOutput.h"
#include "audio/FluidSynthPlayer.h"
#include "audio/MciSongDevice.h"
#include "audio/SdlEffectSounds.h"
#include "ScopedEnvironment.h"
#include "TestMedia.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class SilentMessageBoxes : public MessageBoxes {
public:
    // Answers at once, so a reported failure cannot hold up the test.
    BoxButton show(const MessageBoxRequest&) override { return BoxButton::Ok; }
};

// Two ways to have no device: a driver name SDL does not know, and the disk driver pointed into a
// folder that does not exist.
struct NoDeviceCase {
    const char* name;
    const char* driver;
    const char* diskFile;  // where the disk driver would write
};

void PrintTo(const NoDeviceCase& noDevice, std::ostream* out)
{
    *out << noDevice.name;
}

class AudioOutputWithoutDevice : public testing::TestWithParam<NoDeviceCase> {};

// No audio device: the mixer runs silently and every audio path stays usable,
// the song's open failing as an open failure.
TEST_P(AudioOutputWithoutDevice, KeepsEverySoundPathAlive)
{
    // Both variables must be set before AudioOutput is constructed, as SDL reads them while
    // starting audio.
    const ScopedEnvironment driver("SDL_AUDIODRIVER", GetParam().driver);
    const ScopedEnvironment diskFile("SDL_DISKAUDIOFILE", GetParam().diskFile);
    QTemporaryDir media;
    const QString tone = media.filePath("tone.wav");
    const QString song = media.filePath("song.mid");
    ASSERT_TRUE(writeBytes(tone, wavTone(0.2, 440, 8000)));
    ASSERT_TRUE(writeBytes(song, midiFile({{0}, {{0, 0.5, 60}}})));

    AudioOutput output;
    EXPECT_TRUE(output.isOpen());
    EXPECT_FALSE(output.hasDevice());

    SdlEffectSounds sounds(output);
    sounds.play(tone);
    sounds.play(tone);

    FluidSynthPlayer player(output);
    SilentMessageBoxes boxes;
    MciSongDevice device(player, boxes, "ズモナッパ");
    EXPECT_EQ(device.mciSendString("open \"" + song + "\" alias FILE", nullptr, 0), mciCode(MciError::CannotPlay));
    // The failed open leaves nothing behind the alias, so play is refused with a different code.
    EXPECT_EQ(device.mciSendString("play FILE", nullptr, 0), mciCode(MciError::DeviceNotOpen));
}

INSTANTIATE_TEST_SUITE_P(
    Table, AudioOutputWithoutDevice,
    testing::Values(NoDeviceCase{"noDriver", "no-such-driver", ""},
                    NoDeviceCase{"deviceWillNotOpen", "disk", "/nonexistent-folder/mix.raw"}),
    [](const testing::TestParamInfo<NoDeviceCase>& info) { return std::string(info.param.name); });

}  // namespace
