/*
 * Plays effect sounds into a capture of the mix and judges them by the loudest sample in a chosen
 * stretch of frames. A test notes the capture's frame count, calls play, then has peakOver wait
 * until the stretch is written before reading its peak. The parameterized tests put unplayable
 * files through the same fixture, once alone and once over a sounding tone. The output is kept
 * awake throughout, since the wait for a silent stretch needs frames that go on arriving.
 */
#include "audio/AudioOutput.h"
#include "audio/SdlEffectSounds.h"
#include "support/DiskAudioCapture.h"
#include "support/TestMedia.h"

#include <QDir>
#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;

namespace {

constexpr int kToneAmplitude = 8000;
constexpr qint64 kFramesPerSecond = AudioOutput::kSampleRate;
// Generous bounds for waits on the disk driver, which writes in real time.
constexpr auto kWaitBound = 5s;

// Effect sounds played into a file through SDL's disk driver.
class SdlEffectSoundsTest : public testing::Test {
protected:
    // EXPECT is used because googletest's ASSERT macros return without a value and do not compile
    // in a function that returns one.
    QString writeMedia(const char* name, const QByteArray& bytes)
    {
        const QString path = media_.filePath(name);
        EXPECT_TRUE(writeBytes(path, bytes));
        return path;
    }

    // The mix from 'frame' on, over the given time, once it has been written.
    int peakOver(qint64 frame, double seconds)
    {
        // The wait comes before the reading: a peak taken earlier would miss frames not yet
        // written and could pass for silence.
        const qint64 end = frame + static_cast<qint64>(seconds * kFramesPerSecond);
        EXPECT_TRUE(capture_.waitForFrames(end, kWaitBound));
        return capture_.peakSince(frame);
    }

    // The sounds and the awake hold both take output_, so they are declared after it and destroyed
    // before it.
    QTemporaryDir media_;
    DiskAudioCapture capture_;
    AudioOutput output_;
    SdlEffectSounds sounds_{output_};
    // These tests listen to silence too, which a resting output never writes.
    AudioOutput::Awake listening_{output_};
};

TEST_F(SdlEffectSoundsTest, PlaysAWaveFileWithoutWaitingForIt)
{
    ASSERT_TRUE(output_.hasDevice());
    const QString tone = writeMedia("tone.wav", wavTone(2.0, 440, kToneAmplitude));
    const qint64 start = capture_.frames();

    const auto before = std::chrono::steady_clock::now();
    sounds_.play(tone);
    // The tone lasts 2 s, so a play that waited for its end could not return within this 1 s.
    EXPECT_LT(std::chrono::steady_clock::now() - before, 1s) << "play waited for the sound";

    EXPECT_GT(peakOver(start, 0.3), kToneAmplitude / 2);
}

TEST_F(SdlEffectSoundsTest, NewSoundCutsOffThePlayingOne)
{
    sounds_.play(writeMedia("long.wav", wavTone(3.0, 440, kToneAmplitude)));
    // A tenth of a second of mix is let through first, so that the long sound is under way when
    // the short one comes.
    ASSERT_TRUE(capture_.waitForFrames(capture_.frames() + kFramesPerSecond / 10, kWaitBound));
    sounds_.play(writeMedia("short.wav", wavTone(0.05, 880, kToneAmplitude)));
    // The stretch listened to runs from 0.2 s to 0.7 s after the second play. The 0.05 s sound is
    // over by then, while the 3 s one would still be sounding.
    const qint64 afterShort = capture_.frames() + kFramesPerSecond / 5;

    EXPECT_EQ(peakOver(afterShort, 0.5), 0) << "the long sound went on";
}

struct UnplayableCase {
    const char* name;
    QByteArray bytes;  // empty with isFolder: a folder of that name; with neither: no file
    bool isFolder = false;
    bool exists = true;
};

// Googletest finds this by argument type and prints the case's name where it would otherwise dump
// the struct's bytes.
void PrintTo(const UnplayableCase& unplayable, std::ostream* out)
{
    *out << unplayable.name;
}

class UnplayableSound : public SdlEffectSoundsTest, public testing::WithParamInterface<UnplayableCase> {
protected:
    // Makes what the case describes and returns its path. A folder is decided first, so 'exists'
    // matters only for files; the "missing" case gets a path with nothing behind it.
    QString unplayablePath()
    {
        const UnplayableCase& unplayable = GetParam();
        const QString path = media_.filePath(QString(unplayable.name) + ".wav");
        if (unplayable.isFolder) {
            EXPECT_TRUE(QDir().mkdir(path));
        } else if (unplayable.exists) {
            EXPECT_TRUE(writeBytes(path, unplayable.bytes));
        }
        return path;
    }
};

TEST_P(UnplayableSound, IsSilent)
{
    const QString path = unplayablePath();
    const qint64 start = capture_.frames();
    sounds_.play(path);
    EXPECT_EQ(peakOver(start, 0.2), 0);
}

TEST_P(UnplayableSound, LeavesThePlayingSoundAlone)
{
    // The odd file is made before the long sound starts, so that making it takes nothing from the
    // tone's 2 s.
    const QString path = unplayablePath();
    sounds_.play(writeMedia("long.wav", wavTone(2.0, 440, kToneAmplitude)));
    sounds_.play(path);
    // The stretch from 0.2 s to 0.5 s lies well inside the 2 s tone, so a peak under 4000 means
    // the bad file cut it off.
    const qint64 afterBadOne = capture_.frames() + kFramesPerSecond / 5;
    EXPECT_GT(peakOver(afterBadOne, 0.3), kToneAmplitude / 2);
}

// The MIDI bytes are given with their length, 14, because they contain zeros at which a plain C
// string would end. The case names become part of the test names, where googletest allows only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, UnplayableSound,
    testing::Values(UnplayableCase{"missing", {}, false, false},
                    UnplayableCase{"folder", {}, true},
                    UnplayableCase{"empty", {}},
                    UnplayableCase{"garbage", QByteArray(4096, '\x5a')},
                    UnplayableCase{"truncatedHeader", wavTone(0.5, 440, kToneAmplitude).left(30)},
                    UnplayableCase{"midiInDisguise", QByteArray("MThd\0\0\0\x06\0\0\0\x01\x01\xe0", 14)}),
    [](const testing::TestParamInfo<UnplayableCase>& info) { return std::string(info.param.name); });

}  // namespace
