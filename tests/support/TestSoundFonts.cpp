/*
 * Writes a small but complete SF2 file: a RIFF header, an INFO list, the sample data and the
 * tables that tie each preset to its sample. The lists are built in memory, while the samples go
 * straight to the file, one slot per preset, by seeking. The tables and the writer each work out
 * where a slot starts, so both must keep the same spacing of sample frames plus padding frames.
 */
#include "TestSoundFonts.h"

#include <QFile>
#include <QtEndian>

#include <cmath>
#include <limits>

namespace {

constexpr int kSampleRate = 44100;
constexpr int kOriginalKey = 60;
constexpr int kNameBytes = 20;
// The SoundFont format's generators used here.
constexpr quint16 kInstrumentGenerator = 41;
constexpr quint16 kSampleModesGenerator = 54;
constexpr quint16 kSampleIdGenerator = 53;
constexpr quint16 kLoopContinuously = 1;
// Samples are followed by at least 46 zero frames.
constexpr qint64 kSamplePadFrames = 46;

// Builds little-endian records field by field. Each call returns the builder itself, so a chained
// line reads in the order of the bytes in the file.
class Bytes {
public:
    Bytes& u8(int value) { bytes_.append(char(value)); return *this; }
    Bytes& u16(quint32 value) { return u8(value & 0xFF).u8((value >> 8) & 0xFF); }
    Bytes& u32(quint32 value) { return u16(value & 0xFFFF).u16(value >> 16); }
    // A name field is exactly 20 bytes. The text is cut to 19, so at least one zero ends it.
    Bytes& name(const QByteArray& text)
    {
        bytes_.append(text.left(kNameBytes - 1).leftJustified(kNameBytes, '\0'));
        return *this;
    }
    Bytes& raw(const QByteArray& bytes) { bytes_.append(bytes); return *this; }
    const QByteArray& bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

QByteArray chunk(const char* id, const QByteArray& body)
{
    // RIFF chunks start on even offsets, so an odd body gets a zero byte after it that the size
    // field does not count: a 3-byte body declares 3 and takes 12 bytes with its header.
    return Bytes().raw(id).u32(quint32(body.size())).raw(body).bytes() + (body.size() % 2 ? QByteArray(1, '\0') : QByteArray());
}

QByteArray list(const char* kind, const QByteArray& chunks)
{
    return chunk("LIST", QByteArray(kind) + chunks);
}

// Preset i leads to sample i through one record per table: its bag names a generator, that names
// instrument i, and the instrument's bag leads to two generators, the last of which names the
// sample.
QByteArray presetData(const std::vector<FontPreset>& presets, qint64 sampleFrames)
{
    Bytes phdr, pbag, pgen, inst, ibag, igen, shdr;
    const int count = int(presets.size());
    for (int i = 0; i < count; ++i) {
        const QByteArray name = "preset " + QByteArray::number(i);
        // The record wants the program before the bank, the reverse of the order in FontPreset.
        phdr.name(name).u16(presets[i].program).u16(presets[i].bank).u16(i).u32(0).u32(0).u32(0);
        pbag.u16(i).u16(0);
        pgen.u16(kInstrumentGenerator).u16(i);
        inst.name(name).u16(i);
        // Each instrument has two generators, so the bag of instrument 3 starts at generator 6.
        ibag.u16(2 * i).u16(0);
        igen.u16(kSampleModesGenerator).u16(kLoopContinuously).u16(kSampleIdGenerator).u16(i);
        // Sample positions count frames, not bytes. With 1000 frames a sample, sample 2 starts at
        // 2 * 1046 = 2092 and ends at 3092.
        const qint64 start = i * (sampleFrames + kSamplePadFrames);
        const qint64 end = start + sampleFrames;
        // The loop runs from 8 frames after the start to 8 before the end, so a sample must be
        // longer than 16 frames to have one.
        shdr.name(name).u32(quint32(start)).u32(quint32(end)).u32(quint32(start + 8)).u32(quint32(end - 8))
            .u32(kSampleRate).u8(kOriginalKey).u8(0).u16(0).u16(1);
    }
    // Each table ends with a closing record. A reader finds where an entry's range stops from the
    // index in the next record, so the last real entry needs one after it: for two presets the
    // closing instrument bag holds 4.
    phdr.name("EOP").u16(0).u16(0).u16(count).u32(0).u32(0).u32(0);
    pbag.u16(count).u16(0);
    pgen.u16(0).u16(0);
    inst.name("EOI").u16(count);
    ibag.u16(2 * count).u16(0);
    igen.u16(0).u16(0);
    shdr.name("EOS").u32(0).u32(0).u32(0).u32(0).u32(0).u8(0).u8(0).u16(0).u16(0);
    const QByteArray noModulator(10, '\0');
    return list("pdta", chunk("phdr", phdr.bytes()) + chunk("pbag", pbag.bytes()) + chunk("pmod", noModulator)
                            + chunk("pgen", pgen.bytes()) + chunk("inst", inst.bytes()) + chunk("ibag", ibag.bytes())
                            + chunk("imod", noModulator) + chunk("igen", igen.bytes()) + chunk("shdr", shdr.bytes()));
}

// 440 Hz, whole periods only, so the loop is seamless enough.
QByteArray tone(qint64 bytes)
{
    // An odd byte count is rounded down to whole 16-bit frames, 101 to 100.
    QByteArray samples(bytes & ~qint64(1), '\0');
    for (qint64 frame = 0; frame < samples.size() / 2; ++frame) {
        // At 44100 frames a second, 441 Hz makes a period of exactly 100 frames.
        const auto value = qint16(12000 * std::sin(2 * M_PI * 441.0 * double(frame) / kSampleRate));
        qToLittleEndian(value, samples.data() + 2 * frame);
    }
    return samples;
}

}  // namespace

bool writeSoundFont(const QString& path, const std::vector<FontPreset>& presets, qint64 sampleBytes, qint64 toneBytes)
{
    const qint64 sampleFrames = sampleBytes / 2;
    const qint64 slotBytes = 2 * (sampleFrames + kSamplePadFrames);
    const qint64 dataBytes = slotBytes * qint64(presets.size());
    const QByteArray info = list("INFO", chunk("ifil", Bytes().u16(2).u16(1).bytes()) + chunk("isng", QByteArray("EMU8000", 8))
                                             + chunk("INAM", QByteArray("test font", 10)));
    const QByteArray pdta = presetData(presets, sampleFrames);
    // Counts the list's kind (4), the header of the smpl chunk (8) and the samples, but not the
    // list's own header.
    const qint64 sdtaSize = 4 + 8 + dataBytes;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // The first 4 is the form type and the 8 is the header of the sample list. The other two lists
    // already include their headers.
    const qint64 riffSize = 4 + info.size() + 8 + sdtaSize + pdta.size();
    // The list and data sizes are smaller than this total, so the one test covers the narrowing to
    // 32 bits of all three.
    if (riffSize > std::numeric_limits<quint32>::max())
        return false;  // beyond what a RIFF file can hold
    bool written = file.write(Bytes().raw("RIFF").u32(quint32(riffSize)).raw("sfbk").bytes()) > 0
                   && file.write(info) == info.size()
                   && file.write(Bytes().raw("LIST").u32(quint32(sdtaSize)).raw("sdta").raw("smpl").u32(quint32(dataBytes)).bytes()) > 0;
    const qint64 dataStart = file.pos();
    // A negative toneBytes means tone throughout, and one larger than the sample is cut to it, so
    // that a sound never runs into the next slot.
    const QByteArray sound = tone(toneBytes < 0 ? sampleBytes : std::min(toneBytes, sampleBytes));
    // Seeking to each slot leaves the padding, and whatever part of the sample has no tone,
    // unwritten; those bytes read back as zeros.
    for (qint64 i = 0; written && i < qint64(presets.size()); ++i)
        written = file.seek(dataStart + i * slotBytes) && file.write(sound) == sound.size();
    // Writing the tables after the last slot also stretches the file over a hole at the end of
    // that slot.
    return written && file.seek(dataStart + dataBytes) && file.write(pdta) == pdta.size();
}

std::vector<FontPreset> generalMidiPresets()
{
    std::vector<FontPreset> presets;
    for (int program = 0; program < 128; ++program)
        presets.push_back({0, program});
    presets.push_back({128, 0});
    return presets;
}
