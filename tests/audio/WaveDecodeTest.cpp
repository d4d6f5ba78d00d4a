// The effect sounds' decoder: every sample format it takes comes out as the
// same stereo 16-bit sound at the output's rate; any other is no sound.
#include "audio/SoundOutput.h"
#include "WaveFiles.h"
#include "audio/WaveHeader.h"

#include <QtEndian>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int kExtensible = 0xFFFE;
constexpr int kAdpcm = 2;
constexpr double kLevel = 0.5;  // of full scale
// At 50 frames high and 50 low, this makes 20 full periods of the square wave.
constexpr int kFrames = 2000;

// One sample of a square wave at kLevel, in the given format.
QByteArray sample(int format, int bits, bool high)
{
    const double value = high ? kLevel : -kLevel;
    if (format == kFloatFormat)
        return littleEndian<float>(float(value));
    switch (bits) {
    case 8:
        // Eight-bit WAV samples are unsigned with silence at 128, so the two levels are 192 and
        // 64. The wider formats are signed around zero.
        return QByteArray(1, char(128 + int(value * 128)));
    case 16:
        return littleEndian<qint16>(qint16(value * 32768));
    case 24:
        // Little-endian puts the highest byte last, so the first three bytes are the 24-bit
        // sample: 4194304 is 00 00 40 00 and keeps 00 00 40. A negative value loses only its sign
        // extension.
        return littleEndian<qint32>(qint32(value * 8388608)).left(3);
    // Besides 32 bits, the depths 4 and 12 end up here. Their cases expect no sound, so the four
    // bytes written need not fit the depth named in the header.
    default:
        return littleEndian<qint32>(qint32(value * 2147483648.0));
    }
}

// A WAV of a square wave; an extensible one names 'format' in its sub-format.
QByteArray wave(int tag, int format, int bits, int channels, int rate)
{
    QByteArray samples;
    // The same sample is repeated for each channel, so a stereo file carries equal sound on both
    // sides.
    for (int frame = 0; frame < kFrames; ++frame)
        samples += sample(format, bits, frame / 50 % 2 == 0).repeated(channels);
    // A frame is one sample for each channel: 24-bit stereo takes 2 * 24 / 8 = 6 bytes.
    const int frameBytes = channels * bits / 8;
    QByteArray fields = littleEndian<quint16>(quint16(tag)) + littleEndian<quint16>(quint16(channels))
        + littleEndian<quint32>(quint32(rate)) + littleEndian<quint32>(quint32(rate * frameBytes))
        + littleEndian<quint16>(quint16(frameBytes)) + littleEndian<quint16>(quint16(bits));
    // The 22 counts the bytes that follow it: 2 for the valid bits, 4 for the speaker mask, 2 for
    // the format and 14 for the rest of the sub-format. The chunk grows from 16 to 40 bytes.
    if (tag == kExtensible)
        fields += littleEndian<quint16>(22) + littleEndian<quint16>(quint16(bits)) + littleEndian<quint32>(3)
            + littleEndian<quint16>(quint16(format)) + QByteArray(14, '\x01');
    // Each chunk's size is taken from the finished bytes, so a header with or without the
    // extension comes out consistent.
    const QByteArray body = "WAVEfmt " + littleEndian<quint32>(quint32(fields.size())) + fields + "data"
        + littleEndian<quint32>(quint32(samples.size())) + samples;
    return "RIFF" + littleEndian<quint32>(quint32(body.size())) + body;
}

// 'tag' goes into the header's format field, while 'format' decides how the samples are written.
// They differ only in the extensible cases.
struct FormatCase {
    const char* name;
    int tag, format, bits, channels, rate;
    bool decodes;
};

void PrintTo(const FormatCase& format, std::ostream* out)
{
    *out << format.name;
}

class WaveDecode : public testing::TestWithParam<FormatCase> {};

TEST_P(WaveDecode, ComesOutAsTheSameSoundOrNone)
{
    const FormatCase& c = GetParam();
    const QByteArray bytes = wave(c.tag, c.format, c.bits, c.channels, c.rate);
    const std::optional<WaveHeader> header = readWaveHeader(bytes);
    // The header has to be readable even where no sound is expected: the refusal is to come from
    // decodeWave as an empty result.
    ASSERT_TRUE(header);
    const std::vector<qint16> samples = decodeWave(bytes, *header, SoundOutput::kSampleRate);
    if (!c.decodes) {
        EXPECT_TRUE(samples.empty());
        return;
    }
    // Two samples for each output frame, whose number is rounded down. 2000 frames at 22050 Hz
    // would become 4000 at an output rate of 44100, which makes 8000 samples. The product is
    // formed in 64 bits.
    EXPECT_EQ(qint64(samples.size()), 2 * (qint64(kFrames) * SoundOutput::kSampleRate / c.rate));
    // Finds the sample farthest from zero on either side. The absolute values are taken as int,
    // where even -32768 has a positive counterpart.
    const int peak = std::abs(int{*std::max_element(samples.begin(), samples.end(),
                                                    [](qint16 a, qint16 b) { return std::abs(a) < std::abs(b); })});
    // Half of full scale is 16383.5, and the 300 either way leaves room for rounding and for the
    // change of rate.
    EXPECT_NEAR(peak, kLevel * 32767, 300);
    EXPECT_EQ(samples[0], samples[1]) << "both channels carry the sound";
}

INSTANTIATE_TEST_SUITE_P(
    Table, WaveDecode,
    testing::Values(FormatCase{"pcm8Mono", kPcmFormat, kPcmFormat, 8, 1, 22050, true},
                    FormatCase{"pcm16Stereo", kPcmFormat, kPcmFormat, 16, 2, 44100, true},
                    FormatCase{"pcm24", kPcmFormat, kPcmFormat, 24, 1, 48000, true},
                    FormatCase{"pcm32", kPcmFormat, kPcmFormat, 32, 2, 96000, true},
                    FormatCase{"float32", kFloatFormat, kFloatFormat, 32, 1, 44100, true},
                    FormatCase{"extensiblePcm24", kExtensible, kPcmFormat, 24, 2, 44100, true},
                    FormatCase{"extensibleFloat", kExtensible, kFloatFormat, 32, 1, 32000, true},
                    FormatCase{"adpcm", kAdpcm, kAdpcm, 4, 1, 22050, false},
                    FormatCase{"float64", kFloatFormat, kFloatFormat, 64, 1, 44100, false},
                    FormatCase{"pcm12", kPcmFormat, kPcmFormat, 12, 1, 8000, false}),
    [](const testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

}  // namespace
