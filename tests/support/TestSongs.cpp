/*
 * Builds two fixed songs note by note, with nothing random, so levels measured on them can be
 * compared between runs. Each note is given as start and length in seconds, then key, channel and
 * velocity.
 */
#include "TestSongs.h"

namespace {

constexpr double kBeat = 0.5;  // seconds, at 120 beats a minute
constexpr int kBeats = 16;

}  // namespace

MidiSong denseLoudSong()
{
    enum Channel { Piano, Bass, Strings, Melody, Drums = 9 };
    MidiSong song{{0, 33, 48, 80}, {}};
    const int roots[] = {48, 45, 41, 43};  // C, A, F, G
    const int chord[] = {0, 4, 7, 12, 16, 19};
    const int melody[] = {0, 2, 4, 7, 9, 7, 4, 2};
    for (int beat = 0; beat < kBeats; ++beat) {
        const double start = beat * kBeat;
        // A root holds for four beats: beats 4 to 7 take roots[1] = 45, and the sixteen beats go
        // through the four chords once.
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
            // Two notes a beat step through the eight melody offsets, so the figure starts again
            // with each chord. The second half of beat 5 gives index 11 % 8 = 3.
            song.notes.push_back({at, kBeat * 0.45, root + 24 + melody[(2 * beat + half) % 8], Melody, 124});
            song.notes.push_back({at, 0.05, 42, Drums, 115});  // closed hi-hat
        }
        song.notes.push_back({start, 0.1, beat % 2 == 0 ? 36 : 38, Drums, 127});  // kick, snare
    }
    return song;
}

MidiSong quietSparseSong()
{
    MidiSong song{{0}, {}};
    const int keys[] = {60, 67, 64, 72};
    for (int i = 0; i < 4; ++i)
        song.notes.push_back({i * 1.0, 0.5, keys[i], 0, 40});
    return song;
}
