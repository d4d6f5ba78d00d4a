// Writes the large files for bench/startup_stall.sh, so none is committed:
//   stall_media soundfont SOURCE.sf2 OUT.sf2 MEGABYTES
//       SOURCE with its sample data padded out to about MEGABYTES, the
//       padding left as a hole in a sparse file: a font loaded whole reads
//       all of it, as slowly as a real SoundFont of that size
//   stall_media song OUT.mid BYTES|largest
//       a playable song of that size, "largest" being the largest accepted
#include "audio/MidiFileCheck.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

#include <cstdio>
#include <string>

namespace {

constexpr qint64 kMegabyte = 1024 * 1024;
constexpr int kHeaderBytes = 12;  // "RIFF", its size, "sfbk"

quint32 le32(const QByteArray& bytes, qint64 at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

void addToLe32(QByteArray& bytes, qint64 at, quint32 added)
{
    qToLittleEndian<quint32>(le32(bytes, at) + added, bytes.data() + at);
}

// Where the sample chunk's size is, within the "sdta" list; -1 if absent.
qint64 sampleChunkAt(const QByteArray& font, qint64& listAt)
{
    for (qint64 at = kHeaderBytes; at + 12 <= font.size(); at += 8 + ((le32(font, at + 4) + 1) & ~1u)) {
        if (font.mid(at, 4) == "LIST" && font.mid(at + 8, 4) == "sdta" && font.mid(at + 12, 4) == "smpl") {
            listAt = at;
            return at + 12;
        }
    }
    return -1;
}

bool writePaddedSoundFont(const QString& source, const QString& out, qint64 megabytes)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QByteArray font = in.readAll();
    qint64 listAt = -1;
    const qint64 sampleAt = font.startsWith("RIFF") ? sampleChunkAt(font, listAt) : -1;
    const qint64 padding = (megabytes * kMegabyte - font.size()) & ~qint64(1);
    if (sampleAt < 0 || padding <= 0 || le32(font, 4) + padding > 0xFFFFFFFFLL)
        return false;
    const qint64 samplesEnd = sampleAt + 8 + le32(font, sampleAt + 4);
    for (const qint64 sizeAt : {qint64(4), listAt + 4, sampleAt + 4})
        addToLe32(font, sizeAt, static_cast<quint32>(padding));

    QFile file(out);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(font.left(samplesEnd)) != samplesEnd)
        return false;
    // The padding is a hole: a font of gigabytes costs no disk.
    return file.seek(samplesEnd + padding) && file.write(font.mid(samplesEnd)) == font.size() - samplesEnd;
}

QByteArray bigEndian(quint32 value, int bytes)
{
    QByteArray out;
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
        out.append(static_cast<char>((value >> shift) & 0xFF));
    return out;
}

// One track of short piano notes, one after another, filling the size.
QByteArray songOfSize(qint64 size)
{
    const QByteArray header = QByteArray("MThd") + bigEndian(6, 4) + bigEndian(0, 2) + bigEndian(1, 2)
        + bigEndian(480, 2);
    const QByteArray end("\x00\xFF\x2F\x00", 4);
    QByteArray events;
    const qint64 eventBytes = size - header.size() - 8 - end.size();
    events.reserve(eventBytes);
    constexpr int kTextHeader = 4;  // a text event rounds the size off
    for (int note = 0; events.size() + 7 + kTextHeader <= eventBytes; ++note) {
        const char key = static_cast<char>(48 + note % 24);
        const char on[] = {0x00, char(0x90), key, 80, 0x3C, key, 0};  // 60 ticks, then off by running status
        events.append(on, sizeof on);
    }
    const qint64 text = eventBytes - events.size() - kTextHeader;
    events += QByteArray("\x00\xFF\x01", 3) + char(text) + QByteArray(text, 'x');
    const QByteArray track = events + end;
    return header + "MTrk" + bigEndian(static_cast<quint32>(track.size()), 4) + track;
}

bool writeSong(const QString& out, qint64 size)
{
    QFile file(out);
    const QByteArray song = songOfSize(size);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(song) == song.size();
}

int usage()
{
    std::fprintf(stderr, "usage: stall_media soundfont SOURCE OUT MEGABYTES | song OUT BYTES|largest\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "soundfont" && argc == 5)
        return writePaddedSoundFont(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), std::stoll(argv[4]))
            ? 0
            : 1;
    if (mode == "song" && argc == 4) {
        const std::string size = argv[3];
        return writeSong(QString::fromLocal8Bit(argv[2]), size == "largest" ? kLargestSongBytes : std::stoll(size)) ? 0 : 1;
    }
    return usage();
}
