// The song's level through the real player and the disk driver: loud songs
// never clip and sit at a comfortable loudness, quiet ones stay audible.
#include "support/ScopedEnvironment.h"
#include "support/SongPlayerFixture.h"
#include "support/TestMedia.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr double kBeat = 0.5;  // seconds, at 120 beats a minute
constexpr int kFaintest = 104;  // -50 dBFS
constexpr int kBeats = 16;

// A full band at velocities 110 to 127, as many real songs are: six-note
// piano chords and a string pad on every chord, bass, a melody in eighths,
// and drums on every beat with hi-hats between and a crash on each bar.
MidiSong denseLoudSong()
{
    enum Channel { Piano, Bass, Strings, Melody, Drums = 9 };
    MidiSong song{{0, 33, 48, 80}, {}};
    const int roots[] = {48, 45, 41, 43};  // C, A, F, G
    const int chord[] = {0, 4, 7, 12, 16, 19};
    const int melody[] = {0, 2, 4, 7, 9, 7, 4, 2};
    for (int beat = 0; beat < kBeats; ++beat) {
        const double start = beat * kBeat;
        const int root = roots[(beat / 4) % 4];
        for (int i = 0; i < 6; ++i)
            song.notes.push_back({start, kBeat * 0.9, root + chord[i], Piano, 110 + 3 * i});
        if (beat % 4 == 0) {
            for (int i = 0; i < 6; ++i)
                song.notes.push_back({start, kBeat * 4, root + 12 + chord[i], Strings, 120});
            song.notes.push_back({start, 0.5, 49, Drums, 127});  // crash
        }
        song.notes.push_back({start, kBeat * 0.45, root - 12, Bass, 127});
        song.notes.push_back({start + kBeat / 2, kBeat * 0.45, root - 12, Bass, 120});
        for (int half = 0; half < 2; ++half) {
            const double at = start + half * kBeat / 2;
            song.notes.push_back({at, kBeat * 0.45, root + 24 + melody[(2 * beat + half) % 8], Melody, 124});
            song.notes.push_back({at, 0.05, 42, Drums, 115});  // closed hi-hat
        }
        song.notes.push_back({start, 0.1, beat % 2 == 0 ? 36 : 38, Drums, 127});  // kick, snare
    }
    return song;
}

// A pianissimo piano line with long gaps: one note at a time, velocity 40.
MidiSong quietSparseSong()
{
    MidiSong song{{0}, {}};
    const int keys[] = {60, 67, 64, 72};
    for (int i = 0; i < 4; ++i)
        song.notes.push_back({i * 1.0, 0.5, keys[i], 0, 40});
    return song;
}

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
