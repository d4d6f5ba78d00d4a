// No sound server answering: the output stays silent, every sound path stays
// usable, and a song's open fails as an open failure.
#include "MessageBoxes.h"
#include "ReturnsWithin.h"
#include "ScopedEnvironment.h"
#include "TestMedia.h"
#include "audio/FluidSynthPlayer.h"
#include "audio/MciSongDevice.h"
#include "audio/SoundOutput.h"
#include "audio/WaveEffectSounds.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// Answers every box with Ok at once, so an error reported by the song device cannot hold up the
// test waiting for a click.
class SilentMessageBoxes : public MessageBoxes {
public:
    BoxButton show(const MessageBoxRequest&) override { return BoxButton::Ok; }
};

// A socket that takes connections into its backlog and never answers them.
class DeafSocket {
public:
    explicit DeafSocket(const QString& path)
    {
        // Zeroed first, so that the name copied into sun_path without its terminator is still
        // followed by a zero.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        std::copy(name.begin(), name.end(), address.sun_path);
        descriptor_ = socket(AF_UNIX, SOCK_STREAM, 0);
        // Stops at the first call that fails, leaving listening_ false for the test to assert on.
        // Nothing ever calls accept: the kernel completes a client's connect from the backlog, so
        // the client gets a connection and then waits for a reply.
        listening_ = descriptor_ >= 0 && bind(descriptor_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
            && listen(descriptor_, 4) == 0;
    }
    // The object owns its descriptor, so it must not be copied; the test builds it in place with
    // emplace.
    ~DeafSocket() { close(descriptor_); }
    bool isListening() const { return listening_; }

private:
    int descriptor_ = -1;
    bool listening_ = false;
};

struct NoServerCase {
    const char* name;
    bool deaf;  // a socket is there but nobody answers on it
};

void PrintTo(const NoServerCase& noServer, std::ostream* out)
{
    *out << noServer.name;
}

class NoSoundServer : public testing::TestWithParam<NoServerCase> {};

TEST_P(NoSoundServer, KeepsEverySoundPathAliveAndSilent)
{
    QTemporaryDir media;
    const QString socketPath = media.filePath("native");
    std::optional<DeafSocket> deaf;
    if (GetParam().deaf) {
        deaf.emplace(socketPath);
        ASSERT_TRUE(deaf->isListening());
    }
    // Must be set before the output is built, as PulseAudio's client library takes the server's
    // address from this variable. With no socket at that path connecting fails outright; with the
    // deaf one it succeeds and the handshake stalls.
    const ScopedEnvironment server("PULSE_SERVER", "unix:" + QFile::encodeName(socketPath));
    const QString tone = media.filePath("tone.wav");
    const QString song = media.filePath("song.mid");
    ASSERT_TRUE(writeBytes(tone, wavTone(0.2, 440, 8000)));
    ASSERT_TRUE(writeBytes(song, midiFile({{0}, {{0, 0.5, 60}}})));

    // Optional so that the construction itself can run inside the timed call while the output
    // outlives it for the checks below.
    std::optional<SoundOutput> output;
    returnsWithin(5s, "giving up on the server", [&] { output.emplace(); });
    EXPECT_FALSE(output->hasDevice());

    WaveEffectSounds sounds(*output);
    EXPECT_FALSE(sounds.start(tone));
    sounds.play(tone);
    // Neither the refused start nor the play after it may wake an output that has no device.
    EXPECT_TRUE(output->isResting());

    FluidSynthPlayer player(*output);
    SilentMessageBoxes boxes;
    MciSongDevice device(player, boxes, "ズモナッパ");
    // The open itself reports the failure here, and it leaves nothing open under the alias, so the
    // play that follows gets DeviceNotOpen.
    EXPECT_EQ(device.mciSendString("open \"" + song + "\" alias FILE", nullptr, 0), mciCode(MciError::CannotPlay));
    EXPECT_EQ(device.mciSendString("play FILE", nullptr, 0), mciCode(MciError::DeviceNotOpen));
}

INSTANTIATE_TEST_SUITE_P(Table, NoSoundServer,
                         testing::Values(NoServerCase{"noServer", false}, NoServerCase{"serverNeverAnswers", true}),
                         [](const testing::TestParamInfo<NoServerCase>& info) { return std::string(info.param.name); });

}  // namespace
