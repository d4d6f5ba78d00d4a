/*
 * Checks which byte strings hasPlayableMidiLayout accepts as a song. The rows are put together
 * from one small song and its separate header and track, then cut, altered or extended in a known
 * place. A separate test checks the size limit, with one file exactly at it and one a byte over.
 */
#include "audio/MidiFileCheck.h"
#include "TestMedia.h"

#include <gtest/gtest.h>

namespace {

const MidiSong kTwoNotes{{0}, {{0, 0.5, 60}, {0.5, 0.5, 64}}};
const QByteArray kSong = midiFile(kTwoNotes);
const QByteArray kHeader = midiHeader(1);
const QByteArray kTrackEvents = midiTrackEvents(kTwoNotes);
const QByteArray kTrack = midiChunk("MTrk", kTrackEvents.size(), kTrackEvents);

QByteArray withByte(QByteArray bytes, int at, char value)
{
    // The copy is changed, so the shared song stays whole. Offsets count from the start of the
    // file, and MIDI numbers are big-endian: byte 7 ends the header length, byte 9 ends the
    // format, and the top bit of byte 12 marks SMPTE time.
    bytes[at] = value;
    return bytes;
}

// A track chunk that claims more bytes than the file holds.
QByteArray overrunningTrack(const QByteArray& events)
{
    return midiChunk("MTrk", events.size() + 1000, events);
}

struct LayoutCase {
    const char* name;
    QByteArray bytes;
    bool playable;
};

void PrintTo(const LayoutCase& layout, std::ostream* out)
{
    *out << layout.name;
}

class MidiLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(MidiLayout, IsJudgedAsThePlayerWouldLoadIt)
{
    EXPECT_EQ(hasPlayableMidiLayout(GetParam().bytes), GetParam().playable);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MidiLayout,
    testing::Values(
        LayoutCase{"song", kSong, true},
        LayoutCase{"empty", {}, false},
        LayoutCase{"text", "not a song, but long enough to hold a header", false},
        LayoutCase{"headerOnly", kHeader, false},
        LayoutCase{"cutInTheTrack", kSong.left(30), false},
        LayoutCase{"headerLengthNotSix", withByte(kSong, 7, 7), false},
        LayoutCase{"formatThree", withByte(kSong, 9, 3), false},
        LayoutCase{"smpteTime", withByte(kSong, 12, char(0xE7)), false},
        LayoutCase{"noTracks", midiHeader(0) + kTrack, false},
        LayoutCase{"secondTrackMissing", midiHeader(2) + kTrack, false},
        LayoutCase{"twoTracks", midiHeader(2) + kTrack + kTrack, true},
        LayoutCase{"otherChunkFirst", kHeader + midiChunk("XFIH", 3, "abc") + kTrack, false},
        LayoutCase{"lastTrackLongerThanTheFile", kHeader + overrunningTrack(kTrackEvents), true},
        LayoutCase{"lastTrackLongerAndUnended", kHeader + overrunningTrack(kTrackEvents.chopped(4)), false},
        LayoutCase{"earlierTrackLongerThanTheFile", midiHeader(2) + overrunningTrack(kTrackEvents) + kTrack, false}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

// A file of exactly the largest size, its one track padded out.
QByteArray songOfSize(qint64 size)
{
    // The zeros go in before the track's last four bytes, so it still ends as kTrackEvents does.
    // Adding size - kSong.size() of them to the song gives exactly size bytes; size must not be
    // less than the song's own.
    const QByteArray events = kTrackEvents.chopped(4) + QByteArray(size - kSong.size(), '\0') + kTrackEvents.right(4);
    return kHeader + midiChunk("MTrk", events.size(), events);
}

TEST(MidiLayoutSize, TakesTheLargestSongAndRefusesALargerOne)
{
    const QByteArray largest = songOfSize(kLargestSongBytes);
    // If the padding sum were off, the two checks below would miss the limit.
    ASSERT_EQ(largest.size(), kLargestSongBytes);
    EXPECT_TRUE(hasPlayableMidiLayout(largest));
    EXPECT_FALSE(hasPlayableMidiLayout(songOfSize(kLargestSongBytes + 1)));
}

}  // namespace
