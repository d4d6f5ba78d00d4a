/*
 * Builds MIDI and WAV files byte by byte in memory, so tests know the exact timing and content of
 * what they play. For MIDI, songEvents() lists the events at absolute ticks, midiTrackEvents()
 * turns these into the delta times the format wants, and midiFile() wraps the result in chunks.
 * MIDI numbers are big-endian and WAV numbers little-endian, hence the two sets of helpers.
 */
#include "TestMedia.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kTicksPerBeat = 480;
constexpr int kMicrosecondsPerBeat = 500000;  // 120 beats a minute
// 480 * 1000000 / 500000 = 960 ticks a second. Multiplying first keeps the division exact, and the
// product, 480000000, still fits an int.
constexpr int kTicksPerSecond = kTicksPerBeat * 1000000 / kMicrosecondsPerBeat;
constexpr int kWavRate = 44100;

struct TimedEvent {
    int tick;
    QByteArray bytes;
};

int toTicks(double seconds)
{
    return static_cast<int>(std::lround(seconds * kTicksPerSecond));
}

// MIDI's variable-length number: seven bits a byte, highest first, with the top bit set on each
// byte but the last. For 480 the loop collects 0x60 and then 0x83, and the reversal gives 83 60.
QByteArray variableLength(quint32 value)
{
    QByteArray reversed;
    reversed.append(static_cast<char>(value & 0x7F));
    while ((value >>= 7) != 0)
        reversed.append(static_cast<char>((value & 0x7F) | 0x80));
    std::reverse(reversed.begin(), reversed.end());
    return reversed;
}

QByteArray bigEndian32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray bigEndian16(quint16 value)
{
    QByteArray bytes(2, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray littleEndian32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray littleEndian16(quint16 value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray channelMessage(int status, int channel, int first, int second)
{
    // The channel goes into the low four bits of the status byte, so it must be 0 to 15: 0x90 on
    // channel 3 becomes 0x93.
    const char bytes[] = {static_cast<char>(status | channel), static_cast<char>(first), static_cast<char>(second)};
    return QByteArray(bytes, sizeof bytes);
}

std::vector<TimedEvent> songEvents(const MidiSong& song)
{
    std::vector<TimedEvent> events;
    // The tempo takes three bytes, so mid(1) drops the leading zero byte: 500000 is 00 07 A1 20
    // and leaves 07 A1 20.
    const QByteArray tempo = QByteArray("\xFF\x51\x03", 3) + bigEndian32(kMicrosecondsPerBeat).mid(1);
    events.push_back({0, tempo});
    for (size_t channel = 0; channel < song.programs.size(); ++channel) {
        const char programChange[] = {static_cast<char>(0xC0 | channel), static_cast<char>(song.programs[channel])};
        events.push_back({0, QByteArray(programChange, 2)});
    }
    for (const MidiNote& note : song.notes) {
        events.push_back({toTicks(note.start), channelMessage(0x90, note.channel, note.key, note.velocity)});
        events.push_back({toTicks(note.start + note.length), channelMessage(0x80, note.channel, note.key, 0)});
    }
    // The sort must be stable: at tick 0 the tempo and programs stay ahead of the notes. When a
    // note ends on the tick where a later one in the list starts, its end also stays first, so a
    // repeated key is not cut off.
    std::stable_sort(events.begin(), events.end(),
                     [](const TimedEvent& a, const TimedEvent& b) { return a.tick < b.tick; });
    return events;
}

}  // namespace

QByteArray midiFile(const MidiSong& song)
{
    // The events are built first because the chunk states their length ahead of them.
    const QByteArray events = midiTrackEvents(song);
    return midiHeader(1) + midiChunk("MTrk", static_cast<quint32>(events.size()), events);
}

QByteArray midiHeader(quint16 tracks)
{
    return midiChunk("MThd", 6, bigEndian16(0) + bigEndian16(tracks) + bigEndian16(kTicksPerBeat));
}

QByteArray midiTrackEvents(const MidiSong& song)
{
    QByteArray track;
    int previousTick = 0;
    for (const TimedEvent& event : songEvents(song)) {
        // Each event stores the ticks since the one before, so events at ticks 0, 480 and 720 are
        // written with 0, 480 and 240. The sorted order keeps the difference from going negative.
        track += variableLength(static_cast<quint32>(event.tick - previousTick)) + event.bytes;
        previousTick = event.tick;
    }
    return track + variableLength(0) + QByteArray("\xFF\x2F\x00", 3);
}

QByteArray midiChunk(const QByteArray& id, quint32 length, const QByteArray& body)
{
    return id + bigEndian32(length) + body;
}

QByteArray wavTone(double seconds, double frequency, int amplitude)
{
    // A fraction of a frame is dropped; 0.5 seconds gives 22050 frames, or 44100 bytes of samples.
    const int frames = static_cast<int>(seconds * kWavRate);
    QByteArray samples;
    samples.reserve(frames * 2);
    for (int i = 0; i < frames; ++i) {
        const double phase = 2 * M_PI * frequency * i / kWavRate;
        // The amplitude must stay within 32767 to fit a signed 16-bit sample. The cast to unsigned
        // keeps the bits, so -1 is written as FF FF.
        samples += littleEndian16(static_cast<quint16>(static_cast<qint16>(std::lround(amplitude * std::sin(phase)))));
    }
    // In order: PCM, one channel, frames a second, bytes a second, bytes a frame and bits a
    // sample. The rate, the sample size and these fields have to change together.
    const QByteArray format = littleEndian16(1) + littleEndian16(1) + littleEndian32(kWavRate)
        + littleEndian32(kWavRate * 2) + littleEndian16(2) + littleEndian16(16);
    const QByteArray body = QByteArray("WAVE") + "fmt " + littleEndian32(16) + format + "data"
        + littleEndian32(static_cast<quint32>(samples.size())) + samples;
    // The RIFF size leaves out its own eight-byte header: 44100 bytes of samples plus 36 for the
    // rest give 44136.
    return QByteArray("RIFF") + littleEndian32(static_cast<quint32>(body.size())) + body;
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}
