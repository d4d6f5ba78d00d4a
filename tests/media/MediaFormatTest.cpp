// Each built file has the format and size the game relies on.

#include "BitmapReader.h"
#include "MediaCatalogue.h"
#include "WaveReader.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Gives each case its file's name, so a failing test shows which file is wrong.
std::string nameOf(const testing::TestParamInfo<MediaFile>& info) { return testNameOf(info.param); }

// Level relative to 16-bit full scale: 32768 gives 0 and 16384 about -6. The floor of 1e-9 keeps
// silence from taking the logarithm of zero.
double dbfs(double amplitude) { return 20.0 * std::log10(std::max(amplitude, 1e-9) / 32768.0); }

class BitmapFormat : public testing::TestWithParam<MediaFile> {};

TEST_P(BitmapFormat, Is24BitUncompressedBottomUpOfItsSize)
{
    const MediaFile& file = GetParam();
    const QByteArray bytes = builtBytes(file.path);
    ASSERT_FALSE(bytes.isEmpty()) << file.path << " is missing";
    // Uses the header reader alone, so that a file Picture::read would refuse still gets each
    // wrong field reported.
    const std::optional<BitmapHeader> header = readBitmapHeader(bytes);
    ASSERT_TRUE(header) << "too short for a bitmap's headers";
    EXPECT_EQ(header->signature.toStdString(), "BM");
    EXPECT_EQ(header->fileSize, std::uint32_t(bytes.size()));
    EXPECT_EQ(header->infoSize, 40u);
    EXPECT_EQ(header->width, file.width);
    EXPECT_EQ(header->height, file.height) << "a negative height would be a top-down bitmap";
    EXPECT_EQ(header->planes, 1);
    EXPECT_EQ(header->bitsPerPixel, 24);
    EXPECT_EQ(header->compression, 0u) << "BI_RGB";
    // The padded rows must end exactly at the end of the file. A width of 506 takes 1518 bytes,
    // padded to 1520, so 468 rows hold 711360 bytes after the pixel offset.
    const std::uint32_t paddedRow = (std::uint32_t(file.width) * 3 + 3) & ~3u;
    EXPECT_EQ(header->pixelOffset + paddedRow * std::uint32_t(file.height), std::uint32_t(bytes.size()));
}

// The cases come from the catalogue, so a bitmap added there is tested without a change here.
INSTANTIATE_TEST_SUITE_P(Media, BitmapFormat,
                         testing::ValuesIn(catalogueWhere([](const MediaFile& f) { return f.kind == Kind::Bitmap; })),
                         nameOf);

class WaveFormat : public testing::TestWithParam<MediaFile> {};

TEST_P(WaveFormat, IsPcm16OfItsLengthAudibleAndUnclipped)
{
    const MediaFile& file = GetParam();
    const QByteArray bytes = builtBytes(file.path);
    ASSERT_FALSE(bytes.isEmpty()) << file.path << " is missing";
    const std::optional<Wave> wave = readWave(bytes);
    ASSERT_TRUE(wave) << "not a RIFF WAVE with a fmt and a data chunk";
    EXPECT_EQ(wave->format, 1) << "PCM";
    EXPECT_EQ(wave->bitsPerSample, 16);
    EXPECT_TRUE(wave->channels == 1 || wave->channels == 2) << wave->channels;
    EXPECT_TRUE(wave->sampleRate == 44100 || wave->sampleRate == 22050) << wave->sampleRate;
    // Stops here when there are no samples, since the mean below divides by their number.
    ASSERT_FALSE(wave->samples.empty());
    EXPECT_NEAR(wave->seconds(), file.seconds, file.toleranceSeconds);

    // The peak shows clipping or a weak signal; the root mean square shows a file that is nearly
    // silent apart from a few loud samples.
    double peak = 0, energy = 0;
    for (std::int16_t s : wave->samples) {
        peak = std::max(peak, std::fabs(double(s)));
        energy += double(s) * s;
    }
    const double rms = std::sqrt(energy / double(wave->samples.size()));
    // In sample values, the peak must lie between about 16423 and 30935, and the root mean square
    // above about 1036.
    EXPECT_LT(dbfs(peak), -0.5) << "at or near full scale: clipped";
    EXPECT_GT(dbfs(peak), -6.0) << "not normalised";
    EXPECT_GT(dbfs(rms), -30.0) << "close to silent";
}

INSTANTIATE_TEST_SUITE_P(Media, WaveFormat,
                         testing::ValuesIn(catalogueWhere([](const MediaFile& f) { return f.kind == Kind::Wave; })),
                         nameOf);

class PngFormat : public testing::TestWithParam<MediaFile> {};

TEST_P(PngFormat, IsPngOfItsSize)
{
    const MediaFile& file = GetParam();
    const QByteArray bytes = builtBytes(file.path);
    // 24 bytes reach to the end of the height: 8 of signature, 4 of chunk length, 4 of chunk type
    // and 4 each for width and height. The reads at 16 and 20 depend on it.
    ASSERT_GE(bytes.size(), 24) << file.path << " is missing or truncated";
    EXPECT_EQ(bytes.left(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(bytes.mid(12, 4).toStdString(), "IHDR");
    // The contact sheet has width 0 in the catalogue, so its size is not checked.
    if (file.width > 0) {
        EXPECT_EQ(qFromBigEndian<std::uint32_t>(bytes.constData() + 16), std::uint32_t(file.width));
        EXPECT_EQ(qFromBigEndian<std::uint32_t>(bytes.constData() + 20), std::uint32_t(file.height));
    }
}

INSTANTIATE_TEST_SUITE_P(Media, PngFormat,
                         testing::ValuesIn(catalogueWhere([](const MediaFile& f) { return f.kind == Kind::Png; })),
                         nameOf);

} // namespace
