// The output at a sound server of the test's own: what reaches its speakers,
// whether it lets them rest, and how the volume mixer names the game.
#include "PrivateSoundServer.h"
#include "TestMedia.h"
#include "audio/SoundOutput.h"
#include "audio/WaveEffectSounds.h"

#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

using namespace std::chrono_literals;

namespace {

constexpr int kToneAmplitude = 8000;
constexpr auto kWaitBound = 10s;

class SoundServerTest : public testing::Test {
protected:
    // The server comes up before the output, which is to connect to it, and the sounds come last
    // because they play through the output. A skip or failed ASSERT leaves the later members
    // empty.
    void SetUp() override
    {
        if (!PrivateSoundServer::isInstalled())
            GTEST_SKIP() << "pulseaudio, pactl or parec is not installed (Debian: pulseaudio pulseaudio-utils)";
        // Has PulseAudio suspend a sink after one second without sound, well inside the 10 s that
        // the tests wait for it.
        server_.emplace(QStringList{QStringLiteral("module-suspend-on-idle timeout=1")});
        ASSERT_TRUE(server_->isUp()) << "the private PulseAudio did not start";
        output_.emplace();
        ASSERT_TRUE(output_->hasDevice()) << "the output did not reach the private server";
        sounds_.emplace(*output_);
        ASSERT_TRUE(writeBytes(tone_, wavTone(0.1, 880, kToneAmplitude)));
    }

    void TearDown() override
    {
        // Undone in the reverse order of SetUp, since each part uses the one made before it.
        // Googletest calls this after a skipped or failed SetUp too, where resetting an empty
        // optional does nothing.
        sounds_.reset();
        output_.reset();
        server_.reset();
    }

    bool waitUntilResting()
    {
        // A steady clock, so that a change of the system time neither shortens nor stretches the
        // wait.
        const auto deadline = std::chrono::steady_clock::now() + kWaitBound;
        while (!output_->isResting()) {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            QThread::msleep(20);
        }
        return true;
    }

    // Asks the server for its sink's state every 50 ms and gives up once the timeout has passed.
    // The state is compared before the deadline, so it is looked at least once even with a timeout
    // of zero.
    bool sinkBecomes(const QString& state, std::chrono::milliseconds timeout)
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (server_->sinkState() != state) {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            QThread::msleep(50);
        }
        return true;
    }

    QTemporaryDir media_;
    const QString tone_ = media_.filePath("tone.wav");
    std::optional<PrivateSoundServer> server_;
    std::optional<SoundOutput> output_;
    std::optional<WaveEffectSounds> sounds_;
};

TEST_F(SoundServerTest, ASoundAfterQuietReachesTheSpeakersWithinABuffer)
{
    SpeakerRecording speakers(server_->address());
    ASSERT_TRUE(speakers.startsRecording(kWaitBound)) << "parec recorded nothing";
    std::vector<double> lateness;
    // Every press starts from a resting output, so each one measures the wake-up too and not only
    // the way through a running stream.
    for (int press = 0; press < 3; ++press) {
        ASSERT_TRUE(waitUntilResting()) << "the output never rested";
        QThread::msleep(300);
        // Recorded sound from an earlier press must be gone before the clock starts, or its tone
        // could be taken for this one's.
        speakers.drain();
        const auto pressed = std::chrono::steady_clock::now();
        sounds_->play(tone_);
        // A frame counts as the tone from a quarter of its amplitude, 2000 of 8000, so its start
        // is noticed before its full peak.
        const std::optional<SpeakerRecording::Clock::time_point> heard =
            speakers.nextLoudFrame(kToneAmplitude / 4, 2s);
        ASSERT_TRUE(heard) << "press " << press << " never reached the speakers";
        // Seconds times the sample rate gives frames, the unit of the buffer size: at a rate of
        // 48000, a delay of 0.01 s would be 480.
        lateness.push_back(std::chrono::duration<double>(*heard - pressed).count() * SoundOutput::kSampleRate);
    }
    // What the recording adds only makes a press look later than it was.
    EXPECT_LE(*std::min_element(lateness.begin(), lateness.end()), SoundOutput::kBufferFrames)
        << "frames from press to speakers: " << lateness[0] << ", " << lateness[1] << ", " << lateness[2];
}

TEST_F(SoundServerTest, TheSpeakersSuspendAfterASound)
{
    // The order matters: running is seen first, then suspended, so the second RUNNING can only
    // come from the sound played after the suspension.
    sounds_->play(tone_);
    EXPECT_TRUE(sinkBecomes(QStringLiteral("RUNNING"), kWaitBound)) << "the sound never played";
    EXPECT_TRUE(sinkBecomes(QStringLiteral("SUSPENDED"), kWaitBound))
        << "the sink stayed " << server_->sinkState().toStdString();
    sounds_->play(tone_);
    EXPECT_TRUE(sinkBecomes(QStringLiteral("RUNNING"), kWaitBound)) << "the next sound did not wake the sink";
}

TEST_F(SoundServerTest, TheVolumeMixerNamesTheGameAndSeesItCorkedAtRest)
{
    // Nothing has been played yet in this test, so the list shows the stream as the output opened
    // it.
    const QString inputs = server_->pactl({QStringLiteral("list"), QStringLiteral("sink-inputs")});
    EXPECT_TRUE(inputs.contains(QStringLiteral("application.name = \"ズモナッパ\""))) << inputs.toStdString();
    EXPECT_TRUE(inputs.contains(QStringLiteral("application.icon_name = \"zumonappa\""))) << inputs.toStdString();
    EXPECT_TRUE(inputs.contains(QStringLiteral("media.role = \"game\""))) << inputs.toStdString();
    // Corked is PulseAudio's word for a stream that is paused.
    EXPECT_TRUE(inputs.contains(QStringLiteral("Corked: yes"))) << "a stream that never sounded runs";
}

}  // namespace
