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

// A 16-bit PCM WAV of a sine tone, mono, 44.1 kHz.
QByteArray wavTone(double seconds, double frequency, int amplitude);

// Writes the bytes; false when the file cannot be written.
bool writeBytes(const QString& path, const QByteArray& bytes);
