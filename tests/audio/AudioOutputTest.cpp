#include "MessageBoxes.h"
#include "audio/AudioOutput.h"
#include "audio/FluidSynthPlayer.h"
#include "audio/MciSongDevice.h"
#include "audio/SdlEffectSounds.h"
#include "support/ScopedEnvironment.h"
#include "support/TestMedia.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class SilentMessageBoxes : public MessageBoxes {
public:
    BoxButton show(const MessageBoxRequest&) override { return BoxButton::Ok; }
};

// No audio device at all: the mixer runs silently and every audio path stays
// usable, the song's open failing as an open failure.
TEST(AudioOutputWithoutDevice, KeepsEverySoundPathAlive)
{
    const ScopedEnvironment noDevice("SDL_AUDIODRIVER", "no-such-driver");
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
    EXPECT_EQ(device.mciSendString("play FILE", nullptr, 0), mciCode(MciError::DeviceNotOpen));
}

}  // namespace
