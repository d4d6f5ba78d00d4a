/*
 * Decodes an uncompressed 24-bit BMP into an array of pixels with the top row first.
 * Picture::read() takes the header from readBitmapHeader(), refuses other layouts and files too
 * short for their pixels, and only then runs the constructor, which relies on those checks and
 * makes none of its own.
 */
#include "bitmap_reader.h"

#include <QtEndian>

namespace {

constexpr int kHeadersSize = 54;

// Does not check bounds: the caller must know that the value lies inside the bytes.
template <typename T>
T readLittleEndian(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<T>(bytes.constData() + offset);
}

} // namespace

std::optional<BitmapHeader> readBitmapHeader(const QByteArray& bytes)
{
    // Covers the reads below, the last of which ends before byte 38.
    if (bytes.size() < kHeadersSize)
        return std::nullopt;
    return BitmapHeader{bytes.left(2),
                        readLittleEndian<std::uint32_t>(bytes, 2),
                        readLittleEndian<std::uint32_t>(bytes, 10),
                        readLittleEndian<std::uint32_t>(bytes, 14),
                        readLittleEndian<std::int32_t>(bytes, 18),
                        readLittleEndian<std::int32_t>(bytes, 22),
                        readLittleEndian<std::uint16_t>(bytes, 26),
                        readLittleEndian<std::uint16_t>(bytes, 28),
                        readLittleEndian<std::uint32_t>(bytes, 30),
                        readLittleEndian<std::uint32_t>(bytes, 34)};
}

std::optional<Picture> Picture::read(const QByteArray& bytes)
{
    const std::optional<BitmapHeader> header = readBitmapHeader(bytes);
    // A negative height marks a top-down BMP; it is refused because the constructor reads the rows
    // bottom-up.
    if (!header || header->signature != "BM" || header->bitsPerPixel != 24 || header->compression != 0 ||
        header->width <= 0 || header->height <= 0)
        return std::nullopt;
    // Rows are padded to a multiple of 4 bytes: width 5 needs 15 bytes and takes 16. Widening
    // first keeps width * 3 from overflowing an int.
    const std::int64_t stride = (std::int64_t(header->width) * 3 + 3) & ~3;
    if (header->pixelOffset + stride * header->height > bytes.size())
        return std::nullopt;
    return Picture(bytes, *header);
}

Picture::Picture(const QByteArray& bytes, const BitmapHeader& header)
    : width_(header.width), height_(header.height), pixels_(std::size_t(width_) * std::size_t(height_))
{
    const int stride = (width_ * 3 + 3) & ~3;
    for (int y = 0; y < height_; ++y) {
        // The file stores the bottom row first: with height 3, y = 0 reads stored row 2.
        const auto* row = reinterpret_cast<const std::uint8_t*>(bytes.constData()) + header.pixelOffset +
                          std::size_t(height_ - 1 - y) * std::size_t(stride);
        // A pixel is stored as blue, green, red, so its bytes are taken in reverse.
        for (int x = 0; x < width_; ++x)
            pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)] = {row[3 * x + 2], row[3 * x + 1], row[3 * x]};
    }
}
