// Which SoundFont is chosen, when it loads, and how much of it.
#include "PathBytes.h"
#include "ReturnsWithin.h"
#include "ScopedEnvironment.h"
#include "SongPlayerFixture.h"
#include "TestMedia.h"
#include "TestSoundFonts.h"
#include "audio/SongPresets.h"
#include "audio/SoundFontLocator.h"
#include "audio/SoundFontReads.h"
#include "audio/SoundFontSynth.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

using namespace std::chrono_literals;

namespace {

constexpr int kAudibleLevel = 300;
constexpr auto kWaitBound = 5s;
// The player asked to go while a font loads is gone by then.
constexpr auto kExitBound = 1s;
constexpr qint64 kSmallSample = 64 * 1024;

// --- The search order --------------------------------------------------------

struct SearchCase {
    const char* name;
    std::vector<const char*> installed;  // under usr/share/sounds
    const char* expected;                // empty: none
};

class SoundFontSearch : public testing::TestWithParam<SearchCase> {};

TEST_P(SoundFontSearch, FindsTheFirstInstalledInOrder)
{
    const SearchCase& param = GetParam();
    QTemporaryDir root;
    const QDir sounds(root.filePath("usr/share/sounds"));
    for (const char* font : param.installed) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(sounds.filePath(font)).path()));
        ASSERT_TRUE(writeBytes(sounds.filePath(font), "RIFF"));
    }
    const ScopedEnvironment noChoice("ZUMONAPPA_SOUNDFONT", "");
    const QString expected = *param.expected ? sounds.filePath(param.expected) : QString();
    EXPECT_EQ(findSoundFont(root.path()), expected);
}

INSTANTIATE_TEST_SUITE_P(Table, SoundFontSearch, testing::Values(
    SearchCase{"lightBeforeTheSystemDefault", {"sf2/default-GM.sf2", "sf2/FluidR3_GM.sf2", "sf2/TimGM6mb.sf2"},
               "sf2/TimGM6mb.sf2"},
    SearchCase{"systemDefaultBeforeOthers", {"sf2/FluidR3_GM.sf2", "sf2/default-GM.sf2"}, "sf2/default-GM.sf2"},
    SearchCase{"anotherGeneralMidiFont", {"sf2/FluidR3_GM.sf2"}, "sf2/FluidR3_GM.sf2"},
    SearchCase{"compressedDefault", {"sf3/default-GM.sf3"}, "sf3/default-GM.sf3"},
    SearchCase{"none", {}, ""}),
    [](const testing::TestParamInfo<SearchCase>& info) { return info.param.name; });

TEST(SoundFontChoice, TheEnvironmentWinsAndAMissingChoiceMeansNone)
{
    QTemporaryDir root;
    const QString installed = root.filePath("usr/share/sounds/sf2/TimGM6mb.sf2");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(installed).path()));
    ASSERT_TRUE(writeBytes(installed, "RIFF"));
    const QString chosen = root.filePath("mine.sf3");
    ASSERT_TRUE(writeBytes(chosen, "RIFF"));
    {
        const ScopedEnvironment choice("ZUMONAPPA_SOUNDFONT", QFile::encodeName(chosen));
        EXPECT_EQ(findSoundFont(root.path()), chosen);
    }
    const ScopedEnvironment missing("ZUMONAPPA_SOUNDFONT", QFile::encodeName(root.filePath("gone.sf2")));
    EXPECT_EQ(findSoundFont(root.path()), QString());
}

// --- The presets a song plays --------------------------------------------------

QByteArray oneTrackSong(const QByteArray& events)
{
    const QByteArray track = events + QByteArray("\x00\xFF\x2F\x00", 4);
    return midiHeader(1) + midiChunk("MTrk", quint32(track.size()), track);
}

struct PresetCase {
    const char* name;
    QByteArray song;
    std::vector<SongPreset> expected;
};

class SongPresetScan : public testing::TestWithParam<PresetCase> {};

TEST_P(SongPresetScan, NamesEveryPresetAChannelWithNotesMayUse)
{
    EXPECT_EQ(presetsOfSong(GetParam().song), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, SongPresetScan, testing::Values(
    PresetCase{"programsAndDrums",
               midiFile({{0, 0, 0, 0, 0, 0, 0, 0, 0, 25}, {{0, 0.5, 60, 0}, {0, 0.5, 36, 9}}}),
               {{0, 0, false}, {128, 0, true}, {128, 25, true}}},
    PresetCase{"bankSelectThenProgramWithRunningStatus",
               oneTrackSong(QByteArray("\x00\xB1\x00\x08\x00\xC1\x30\x00\x91\x3C\x64\x10\x3C\x00", 14)),
               {{0, 0, false}, {8, 48, false}}},
    PresetCase{"aChannelWithoutNotesPlaysNothing",
               oneTrackSong(QByteArray("\x00\xC2\x10\x00\x92\x3C\x00", 7)),
               {}},
    PresetCase{"truncatedEventsStopTheScan",
               oneTrackSong(QByteArray("\x00\x90\x3C\x64\x00\xC0", 6)),
               {{0, 0, false}}},
    PresetCase{"notASong", QByteArray("RIFF....WAVE"), {}}),
    [](const testing::TestParamInfo<PresetCase>& info) { return info.param.name; });

// --- When the font loads -------------------------------------------------------

// The font the player will be told of, named before the player exists.
struct ChosenSoundFont {
    QTemporaryDir folder;
    const QString path = folder.filePath("font.sf2");
    ScopedEnvironment choice{"ZUMONAPPA_SOUNDFONT", QFile::encodeName(path)};
};

class SoundFontLoading : private ChosenSoundFont, public SongPlayerFixture {
protected:
    const QString& fontPath() const { return ChosenSoundFont::path; }

    // Whether the song was heard within half a second of playing.
    bool songIsHeard()
    {
        const qint64 start = capture_.frames();
        EXPECT_EQ(send("play FILE"), 0u);
        loader_.waitUntilIdle();
        const MixCapture::Listening listening(capture_);
        EXPECT_TRUE(capture_.waitForFrames(start + SoundOutput::kSampleRate / 2, kWaitBound));
        return capture_.peakSince(start) > kAudibleLevel;
    }

    QString song() { return writeSong("song.mid", midiFile({{0}, {{0, 2.0, 69}}})); }
};

// The font did not exist when the player was made, so it cannot have been
// loaded then: it is looked for at the first song.
TEST_F(SoundFontLoading, NothingLoadsBeforeASongIsExpected)
{
    ASSERT_TRUE(writeSoundFont(fontPath(), {{0, 0}}, kSmallSample));
    ASSERT_EQ(open(song()), 0u);
    EXPECT_TRUE(songIsHeard());
}

TEST_F(SoundFontLoading, AnExpectedSongHasTheFontLoadedBeforeItOpens)
{
    ASSERT_TRUE(writeSoundFont(fontPath(), {{0, 0}}, kSmallSample));
    player_.prepare();
    loader_.waitUntilIdle();
    ASSERT_TRUE(QFile::remove(fontPath()));
    ASSERT_EQ(open(song()), 0u);
    EXPECT_TRUE(songIsHeard()) << "the font was not loaded ahead of the song";
}

// A chosen font is named by its exact bytes, as every file the game opens:
// a name written on another system (Latin-1 here) is found and plays.
TEST_F(SoundFontLoading, AChosenNameThatIsNotUtf8IsFoundAndPlays)
{
    const QByteArray name = QFile::encodeName(fontPath()) + "-caf\xe9.sf2";
    ASSERT_TRUE(writeSoundFont(fontPath(), {{0, 0}}, kSmallSample));
    ASSERT_EQ(rename(QFile::encodeName(fontPath()).constData(), name.constData()), 0);
    const ScopedEnvironment choice("ZUMONAPPA_SOUNDFONT", name);
    EXPECT_EQ(bytesOfPath(findSoundFont()), name);
    ASSERT_EQ(open(song()), 0u);
    EXPECT_TRUE(songIsHeard());
}

// A font larger than the whole-load size holds its samples only for the song
// open; one whose song samples would not fit the limit plays nothing.
struct SizeCase {
    const char* name;
    qint64 sampleBytes;
    bool heard;
};

class SoundFontSize : public testing::WithParamInterface<SizeCase>, public SoundFontLoading {};

TEST_P(SoundFontSize, LoadsWithinTheLimitAndRefusesBeyondIt)
{
    ASSERT_TRUE(writeSoundFont(fontPath(), {{0, 0}, {0, 1}}, GetParam().sampleBytes, kSmallSample));
    ASSERT_EQ(open(song()), 0u);
    EXPECT_EQ(songIsHeard(), GetParam().heard);
    EXPECT_TRUE(boxes_.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, SoundFontSize, testing::Values(
    SizeCase{"small", kSmallSample, true},
    SizeCase{"loadedOnDemand", SoundFontSynth::kWholeFontLargest, true},
    SizeCase{"songSamplesTooLarge", SoundFontSynth::kMostSampleBytes, false}),
    [](const testing::TestParamInfo<SizeCase>& info) { return info.param.name; });

// As with no font at all, the song's open has failed: its stops will say so.
TEST_F(SoundFontLoading, AFontThatWillNotLoadFailsTheOpen)
{
    ASSERT_TRUE(writeBytes(fontPath(), QByteArray("RIFF\x04\0\0\0sfbk", 12)));
    ASSERT_EQ(open(song()), 0u);
    EXPECT_FALSE(songIsHeard());
    EXPECT_TRUE(player_.openFailed());
}

TEST(SoundFontRead, ACancelledLoadReadsNothingAndFails)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("font.sf2");
    ASSERT_TRUE(writeSoundFont(path, {{0, 0}}, kSmallSample));
    SoundFontReads reads(SoundFontSynth::kMostSampleBytes);
    EXPECT_NE(SoundFontSynth::load(path, reads), nullptr);
    reads.cancel();
    EXPECT_EQ(SoundFontSynth::load(path, reads), nullptr);
    EXPECT_EQ(reads.counted(), 0);
}

// The exit stops a font still loading: the song's samples, as large as the
// limit lets them be, read from a sparse file, and the player goes while
// they load.
TEST_F(SoundFontLoading, TheExitDoesNotWaitForALoad)
{
    constexpr qint64 kLargestSample = SoundFontSynth::kMostSampleBytes - 1024 * 1024;
    ASSERT_TRUE(writeSoundFont(fontPath(), {{0, 0}}, kLargestSample, kSmallSample));
    auto player = std::make_unique<FluidSynthPlayer>(output_);
    ASSERT_TRUE(player->open(song()));
    player->play();
    // Waiting for the load would take seconds; stopping it, milliseconds.
    returnsWithin(kExitBound, "the player's exit during a load", [&] { player.reset(); });
}

}  // namespace
