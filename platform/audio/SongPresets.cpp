/*
 * Collects the presets a MIDI song may sound by walking its chunks in memory. presetsOfSong hands
 * each track chunk to scanTrack, which pulls events through a TrackReader and notes banks, program
 * changes and played notes in sixteen Channel records. The tracks share those records and are
 * scanned in file order, not merged by time, so a bank left selected by one track still counts
 * when the next is read. The channels that play are then joined into one list without repeats.
 */
#include "audio/SongPresets.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <optional>

namespace {

constexpr int kChannels = 16;
constexpr int kPercussionChannel = 9;
constexpr int kBankSelect = 0;

struct Channel {
    bool playsNotes = false;
    int bank = 0;
    // In the order met, repeats included; presetsOfSong drops the repeats.
    std::vector<SongPreset> chosen;
};

// Walks the bytes of one track.
class TrackReader {
public:
    TrackReader(const QByteArray& bytes, qsizetype from, qsizetype to) : bytes_(bytes), at_(from), end_(to) {}

    bool atEnd() const { return at_ >= end_; }
    std::optional<int> byte()
    {
        if (atEnd())
            return std::nullopt;
        return static_cast<uchar>(bytes_[at_++]);
    }
    // Seven bits a byte, the high bit set on all but the last: 0x81 0x48 gives (1 << 7) | 0x48 =
    // 200. A fourth byte that still asks for more gives nothing, so a value stays below 2^28.
    std::optional<qint64> variableLength()
    {
        qint64 value = 0;
        for (int i = 0; i < 4; ++i) {
            const std::optional<int> next = byte();
            if (!next)
                return std::nullopt;
            value = (value << 7) | (*next & 0x7F);
            if ((*next & 0x80) == 0)
                return value;
        }
        return std::nullopt;
    }
    bool skip(qint64 count)
    {
        // Compared with what is left rather than added to at_ first, so a huge count can neither
        // overflow nor move past the end.
        if (count < 0 || count > end_ - at_)
            return false;
        at_ += count;
        return true;
    }

private:
    // A reference: the song's bytes must outlive the reader.
    const QByteArray& bytes_;
    qsizetype at_;
    const qsizetype end_;
};

SongPreset presetOn(int channel, int bank, int program)
{
    const bool drums = channel == kPercussionChannel;
    return {drums ? kDrumBank : bank, program, drums};
}

// Reads one track's events into the channels' state; stops at the first
// event that is not well formed.
void scanTrack(TrackReader track, std::array<Channel, kChannels>& channels)
{
    int running = 0;  // the last channel message's status; meta events and system messages leave it
    while (!track.atEnd()) {
        if (!track.variableLength())
            return;
        std::optional<int> first = track.byte();
        if (!first)
            return;
        int status = running;
        if (*first >= 0x80) {
            status = *first;
            // After a channel status, 'first' moves on to the first data byte; under running
            // status it already is that byte.
            if (status < 0xF0 && !(first = track.byte()))
                return;
        } else if (status == 0) {
            return;  // running status without a channel message before it
        }
        if (status == 0xFF) {
            if (!track.byte())
                return;
            const std::optional<qint64> length = track.variableLength();
            if (!length || !track.skip(*length))
                return;
            continue;
        }
        if (status == 0xF0 || status == 0xF7) {
            const std::optional<qint64> length = track.variableLength();
            if (!length || !track.skip(*length))
                return;
            continue;
        }
        if (status > 0xF0)
            return;
        running = status;
        Channel& channel = channels[status & 0x0F];
        const int kind = status & 0xF0;
        const int data1 = *first;
        if (kind == 0xC0) {
            // Takes the bank as it stands now: a bank select changes nothing until the next
            // program change.
            channel.chosen.push_back(presetOn(status & 0x0F, channel.bank, data1));
            continue;
        }
        // Channel pressure has one data byte, already read; the kinds below have two.
        if (kind == 0xD0)
            continue;
        const std::optional<int> data2 = track.byte();
        if (!data2)
            return;
        // A note-on with velocity 0 is a note-off, so it does not make the channel one that plays.
        if (kind == 0x90 && *data2 > 0)
            channel.playsNotes = true;
        else if (kind == 0xB0 && data1 == kBankSelect)
            channel.bank = *data2;
    }
}

}  // namespace

bool SongPreset::operator==(const SongPreset& other) const
{
    return bank == other.bank && program == other.program && drums == other.drums;
}

std::vector<SongPreset> presetsOfSong(const QByteArray& midi)
{
    constexpr qsizetype kHeaderBytes = 14;
    constexpr qsizetype kChunkHeaderBytes = 8;
    if (midi.size() < kHeaderBytes || !midi.startsWith("MThd"))
        return {};
    std::array<Channel, kChannels> channels{};
    qsizetype at = kHeaderBytes;
    while (midi.size() - at >= kChunkHeaderBytes) {
        const qint64 length = qFromBigEndian<quint32>(midi.constData() + at + 4);
        const qsizetype body = at + kChunkHeaderBytes;
        // A track cut off by the end of the file is scanned as far as it goes. 'end' lies at least
        // 8 bytes past 'at', so the loop ends even on empty chunks.
        const qsizetype end = qsizetype(std::min<qint64>(body + length, midi.size()));
        if (midi.mid(at, 4) == "MTrk")
            scanTrack(TrackReader(midi, body, end), channels);
        at = end;
    }
    std::vector<SongPreset> presets;
    for (int number = 0; number < kChannels; ++number) {
        Channel& channel = channels[number];
        if (!channel.playsNotes)
            continue;
        // The preset before any program change: {0, 0} on most channels, {128, 0} on channel 9. It
        // is listed even if a program change comes before the first note.
        channel.chosen.insert(channel.chosen.begin(), presetOn(number, 0, 0));
        for (const SongPreset& preset : channel.chosen) {
            if (std::find(presets.begin(), presets.end(), preset) == presets.end())
                presets.push_back(preset);
        }
    }
    return presets;
}
