#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// Small media files that tests and benchmarks write for themselves.

struct MidiNote {
    double start = 0;   // seconds
    double length = 0;  // seconds
    int key = 60;
    int channel = 0;
    int velocity = 100;
};

struct MidiSong {
    std::vector<int> programs;  // General MIDI program per channel, from channel 0
    std::vector<MidiNote> notes;
};

// A format-0 standard MIDI file at 120 beats a minute; its last event is the
// last note's end.
QByteArray midiFile(const MidiSong& song);

// The parts midiFile() is made of, to build other layouts from:
// the header chunk, announcing the given number of tracks;
QByteArray midiHeader(quint16 tracks);
// the events of its one track, the end-of-track event last;
QByteArray midiTrackEvents(const MidiSong& song);
// a chunk: its four-letter id, the length it claims and its body.
QByteArray midiChunk(const QByteArray& id, quint32 length, const QByteArray& body);

// A 16-bit PCM WAV of a sine tone, mono, 44.1 kHz.
QByteArray wavTone(double seconds, double frequency, int amplitude);

// Writes the bytes; false when the file cannot be written.
bool writeBytes(const QString& path, const QByteArray& bytes);
