// The song's level through the real player and the disk driver: loud songs
// never clip and sit at a comfortable loudness, quiet ones stay audible.
#include "ScopedEnvironment.h"
#include "SongPlayerFixture.h"
#include "TestMedia.h"
#include "TestSongs.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr int kFaintest = 104;  // -50 dBFS

// Levels depend on the SoundFont: these are those of the one the set-up installs.
struct InstalledSoundFont {
    ScopedEnvironment choice{"ZUMONAPPA_SOUNDFONT", "/usr/share/sounds/sf2/TimGM6mb.sf2"};
};

class SongLevel : private InstalledSoundFont, public SongPlayerFixture {};

TEST_F(SongLevel, DenseLoudSongNeverClipsAndSitsBetweenMinus20AndMinus12Dbfs)
{
    ASSERT_EQ(openLoaded(writeSong("dense.mid", midiFile(denseLoudSong()))), 0u);
    const qint64 start = capture_.frames();
    ASSERT_EQ(send("play FILE"), 0u);
    const std::optional<qint64> end = framesWhenStopped();
    ASSERT_TRUE(end);
    const MixLevels levels = capture_.levelsBetween(start, *end);
    EXPECT_EQ(levels.clipped, 0);
    EXPECT_GE(levels.rmsDbfs, -20.0);
    EXPECT_LE(levels.rmsDbfs, -12.0);
}

// As soft as songs get: each note peaks above -50 dBFS, 40 dB over the
// noise floor of 16-bit sound.
TEST_F(SongLevel, QuietSparseSongIsClearlyAudible)
{
    ASSERT_EQ(openLoaded(writeSong("quiet.mid", midiFile(quietSparseSong()))), 0u);
    const qint64 start = capture_.frames();
    ASSERT_EQ(send("play FILE"), 0u);
    ASSERT_TRUE(framesWhenStopped());
    const qint64 first = capture_.firstLoudFrame(start, kFaintest);
    ASSERT_GE(first, 0);
    for (int note = 0; note < 4; ++note) {
        const qint64 from = first + static_cast<qint64>(note * kFramesPerSecond);
        EXPECT_GT(capture_.levelsBetween(from, from + static_cast<qint64>(kFramesPerSecond / 2)).peak, kFaintest)
            << "note " << note;
    }
}

}  // namespace
