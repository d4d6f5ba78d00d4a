/*
 * Plays wave files through WaveEffectSounds into a directly rendered output and judges each play
 * by the loudest sample in the captured mix. A test writes a file, notes the capture's frame
 * count, plays, then waits until enough later frames have been mixed. Thresholds at half the
 * tone's amplitude tell one sound from another, and a peak of 0 means silence. The parameterized
 * tests put something unplayable at a path, and require that it makes no sound and does not stop
 * the sound already playing.
 */
#include "OddFiles.h"
#include "audio/EffectSoundLimits.h"
#include "audio/SoundOutput.h"
#include "audio/WaveEffectSounds.h"
#include "MediaFolder.h"
#include "MixCapture.h"
#include "TestMedia.h"
#include "WaveFiles.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

using namespace std::chrono_literals;

namespace {

// Half of this, 4000, is the dividing line in the checks: a full tone peaks above it, while a
// quarter tone of 2000 stays below.
constexpr int kToneAmplitude = 8000;
constexpr qint64 kFramesPerSecond = SoundOutput::kSampleRate;
// Generous bounds for waits on the mix, rendered in real time.
constexpr auto kWaitBound = 5s;

// Effect sounds played into an output rendered directly.
class WaveEffectSoundsTest : public testing::Test {
protected:
    // The mix from 'frame' on, over the given time, once it has been written.
    int peakOver(qint64 frame, double seconds)
    {
        const qint64 end = frame + static_cast<qint64>(seconds * kFramesPerSecond);
        // A timeout fails the test here but does not end it: the peak of what was captured so far
        // is still returned.
        EXPECT_TRUE(capture_.waitForFrames(end, kWaitBound));
        return capture_.peakSince(frame);
    }

    // The mix from the request on, until the given time after the play
    // returned: a slow decode must not end the listening before it starts.
    int peakOfPlaying(const QString& path, double seconds)
    {
        // Taken before the play, so that the very first frames of the sound count too.
        const qint64 start = capture_.frames();
        sounds_.play(path);
        // The frames mixed while play ran are added to the wait. If play took half a second of
        // mix, a request for 0.3 seconds waits until 0.8 seconds after start.
        return peakOver(start, double(capture_.frames() - start) / kFramesPerSecond + seconds);
    }

    // The order of these members matters: the capture and the sounds are built on output_, so it
    // must be constructed before them and destroyed after them.
    MediaFolder media_;
    SoundOutput output_{SoundOutput::Sink::RenderedDirectly};
    MixCapture capture_{output_};
    WaveEffectSounds sounds_{output_};
    // These tests listen to silence too, which a resting output never renders.
    MixCapture::Listening listening_{capture_};
};

TEST_F(WaveEffectSoundsTest, PlaysAWaveFileWithoutWaitingForIt)
{
    ASSERT_TRUE(output_.hasDevice());
    const QString tone = media_.write("tone.wav", wavTone(2.0, 440, kToneAmplitude));
    const qint64 start = capture_.frames();

    const auto before = std::chrono::steady_clock::now();
    sounds_.play(tone);
    // The bound is below the tone's 2 seconds, so a play that blocked until the sound ended would
    // fail.
    EXPECT_LT(std::chrono::steady_clock::now() - before, 1s) << "play waited for the sound";

    EXPECT_GT(peakOver(start, 0.3), kToneAmplitude / 2);
}

TEST_F(WaveEffectSoundsTest, NewSoundCutsOffThePlayingOne)
{
    sounds_.play(media_.write("long.wav", wavTone(3.0, 440, kToneAmplitude)));
    // Lets the long sound get into the mix first; otherwise there might be nothing to cut off.
    ASSERT_TRUE(capture_.waitForFrames(capture_.frames() + kFramesPerSecond / 10, kWaitBound));
    sounds_.play(media_.write("short.wav", wavTone(0.05, 880, kToneAmplitude)));
    // A fifth of a second outlasts the 0.05 second sound, so after this point only the 3 second
    // one could still be heard.
    const qint64 afterShort = capture_.frames() + kFramesPerSecond / 5;

    EXPECT_EQ(peakOver(afterShort, 0.5), 0) << "the long sound went on";
}

TEST_F(WaveEffectSoundsTest, SoundsAtTheLimitsPlay)
{
    using namespace EffectSoundLimits;
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"lowest rate, longest", squareWave(1, kLowestRate, 8, kLowestRate * kLongestSeconds)},
        {"highest rate, most channels, longest", squareWave(kMostChannels, kHighestRate, 16, kHighestRate * kLongestSeconds)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases use one file name, so the second play meets a path that was already played
        // with other contents.
        EXPECT_GT(peakOfPlaying(media_.write("limit.wav", c.bytes), 0.3), kToneAmplitude / 2);
    }
}

// The explosion plays on every tick: its file is not read again each time.
TEST_F(WaveEffectSoundsTest, AnUnchangedFileIsReadOnce)
{
    const QByteArray tone = wavTone(1.0, 440, kToneAmplitude);
    const QString path = media_.write("tone.wav", tone);
    sounds_.play(path);
    // Counted from after the first play, which has to read the file.
    const qint64 before = bytesReadSoFar();
    for (int i = 0; i < 20; ++i)
        sounds_.play(path);
    // Twenty plays together must read less than one file's worth, so even a single full re-read
    // fails.
    EXPECT_LT(bytesReadSoFar() - before, tone.size());
    EXPECT_GT(peakOver(capture_.frames(), 0.3), kToneAmplitude / 2) << "the sound still plays";
}

TEST_F(WaveEffectSoundsTest, AChangedFileIsReadAgain)
{
    const QString path = media_.write("changing.wav", wavTone(1.0, 440, kToneAmplitude / 4));
    sounds_.play(path);
    // Longer as well as louder: the file size changes along with the contents.
    media_.write("changing.wav", wavTone(1.1, 440, kToneAmplitude));
    const qint64 start = capture_.frames();
    sounds_.play(path);
    EXPECT_GT(peakOver(start, 0.3), kToneAmplitude / 2);

    // Replaced by another file of the same size.
    const QString replacement = media_.write("replacement.wav", wavTone(1.1, 440, kToneAmplitude / 4));
    // The old file is removed first because QFile::rename does not overwrite an existing one. With
    // equal sizes, the size alone cannot reveal the change.
    ASSERT_TRUE(QFile::remove(path) && QFile::rename(replacement, path));
    sounds_.play(path);
    // Skips a tenth of a second, so that the end of the loud sound before it is not measured.
    const qint64 afterReplacement = capture_.frames() + kFramesPerSecond / 10;
    EXPECT_LT(peakOver(afterReplacement, 0.3), kToneAmplitude / 2);
}

// What unplayablePath puts at the path. Opening a FIFO for reading normally blocks until a writer
// comes, and /dev/zero never reaches an end, so careless reading would hang on either.
enum class Entry { File, Folder, Missing, Fifo, LinkToZero, SparseFile };

struct UnplayableCase {
    const char* name;
    QByteArray bytes;  // of the file; the start of the sparse file
    Entry entry = Entry::File;
};

// One byte past the largest file accepted.
constexpr qint64 kOversizedFile = EffectSoundLimits::kLargestFile + 1;

// GoogleTest finds this by argument type and uses it to show a failing case by name.
void PrintTo(const UnplayableCase& unplayable, std::ostream* out)
{
    *out << unplayable.name;
}

class UnplayableSound : public WaveEffectSoundsTest, public testing::WithParamInterface<UnplayableCase> {
protected:
    // Creates the entry for the current parameter and returns its path. Each test calls it once,
    // since a second call would find the entry already there.
    QString unplayablePath()
    {
        const UnplayableCase& unplayable = GetParam();
        const QString path = media_.filePath(QString(unplayable.name) + ".wav");
        switch (unplayable.entry) {
        case Entry::File:
            EXPECT_TRUE(writeBytes(path, unplayable.bytes));
            break;
        case Entry::Folder:
            EXPECT_TRUE(QDir().mkdir(path));
            break;
        case Entry::Missing:
            break;
        case Entry::Fifo:
            // Kept in the fixture, so that the FIFO outlives this call and TearDown can ask
            // whether a reader got stuck on it.
            fifo_.emplace(path);
            EXPECT_TRUE(fifo_->created());
            break;
        case Entry::LinkToZero:
            EXPECT_TRUE(QFile::link("/dev/zero", path));
            break;
        case Entry::SparseFile:
            // The file begins with an ordinary one second wave, so its size is what should rule it
            // out.
            EXPECT_TRUE(writeSparseFile(path, unplayable.bytes, kOversizedFile));
            break;
        }
        return path;
    }

    void TearDown() override
    {
        // The first operand skips the cases that made no FIFO.
        EXPECT_FALSE(fifo_ && fifo_->releasedAReader()) << "the play waited on the FIFO";
    }

    std::optional<UnwrittenFifo> fifo_;
};

TEST_P(UnplayableSound, IsSilent)
{
    EXPECT_EQ(peakOfPlaying(unplayablePath(), 0.2), 0);
}

TEST_P(UnplayableSound, LeavesThePlayingSoundAlone)
{
    // Prepared before the long sound starts, so that setting up the entry takes no time from it.
    const QString path = unplayablePath();
    sounds_.play(media_.write("long.wav", wavTone(2.0, 440, kToneAmplitude)));
    sounds_.play(path);
    const qint64 afterBadOne = capture_.frames() + kFramesPerSecond / 5;
    EXPECT_GT(peakOver(afterBadOne, 0.3), kToneAmplitude / 2);
}

// The MIDI bytes are given with their length, 14, because they contain zeros that would end a C
// string. The case names become test names, for which GoogleTest takes only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, UnplayableSound,
    testing::Values(UnplayableCase{"missing", {}, Entry::Missing},
                    UnplayableCase{"folder", {}, Entry::Folder},
                    UnplayableCase{"empty", {}},
                    UnplayableCase{"garbage", QByteArray(4096, '\x5a')},
                    UnplayableCase{"truncatedHeader", wavTone(0.5, 440, kToneAmplitude).left(30)},
                    UnplayableCase{"midiInDisguise", QByteArray("MThd\0\0\0\x06\0\0\0\x01\x01\xe0", 14)},
                    UnplayableCase{"fifo", {}, Entry::Fifo},
                    UnplayableCase{"linkToZero", {}, Entry::LinkToZero},
                    // Past the limits of an effect sound, each by a little.
                    UnplayableCase{"oneHertz", squareWave(1, 1, 8, 8000)},
                    UnplayableCase{"belowTheLowestRate", squareWave(1, EffectSoundLimits::kLowestRate - 1, 16, 4000)},
                    UnplayableCase{"aboveTheHighestRate", squareWave(1, EffectSoundLimits::kHighestRate + 1, 16, 4000)},
                    UnplayableCase{"threeChannels", squareWave(3, 44100, 16, 4000)},
                    UnplayableCase{"oneFrameTooLong", squareWave(1, 8000, 8, 8000 * EffectSoundLimits::kLongestSeconds + 1)},
                    UnplayableCase{"fileTooLarge", squareWave(1, 44100, 16, 44100), Entry::SparseFile}),
    [](const testing::TestParamInfo<UnplayableCase>& info) { return std::string(info.param.name); });

}  // namespace
