/*
 * Decodes a bitmap's headers field by field, then turns its stored rows into pixels addressed from
 * the top left. Picture::read checks the header and the file's length before the constructor
 * copies any pixel.
 */
#include "BitmapReader.h"

#include <QDataStream>

namespace {

// 14 bytes of file header and 40 of info header.
constexpr int kHeadersSize = 54;

} // namespace

std::optional<BitmapHeader> readBitmapHeader(const QByteArray& bytes)
{
    if (bytes.size() < kHeadersSize)
        return std::nullopt;
    QDataStream in(bytes);
    in.setByteOrder(QDataStream::LittleEndian);
    BitmapHeader header;
    header.signature = bytes.left(2);
    quint32 reserved;
    // The signature was copied above, so the stream steps over it; the fields must then be read in
    // file order.
    in.skipRawData(2);
    in >> header.fileSize >> reserved >> header.pixelOffset >> header.infoSize >> header.width >> header.height >>
        header.planes >> header.bitsPerPixel >> header.compression >> header.imageSize;
    return header;
}

std::optional<Picture> Picture::read(const QByteArray& bytes)
{
    const std::optional<BitmapHeader> header = readBitmapHeader(bytes);
    if (!header || header->signature != "BM" || header->bitsPerPixel != 24 || header->compression != 0 ||
        header->width <= 0 || header->height <= 0)
        return std::nullopt;
    // Rows are padded to a multiple of 4 bytes: a width of 345 takes 1035 bytes, stored as 1036.
    // The sum is done in 64 bits so that tripling a large width does not overflow.
    const std::int64_t stride = (std::int64_t(header->width) * 3 + 3) & ~3;
    if (header->pixelOffset + stride * header->height > bytes.size())
        return std::nullopt;
    return Picture(bytes, *header);
}

// Makes no checks of its own and relies on those in read.
Picture::Picture(const QByteArray& bytes, const BitmapHeader& header)
    : width_(header.width), height_(header.height), pixels_(std::size_t(width_) * std::size_t(height_))
{
    const qsizetype stride = (width_ * 3 + 3) & ~3;
    for (int y = 0; y < height_; ++y) {
        // The file's first row is the picture's lowest: at height 100, y = 0 reads stored row 99.
        const qsizetype row = qsizetype(header.pixelOffset) + qsizetype(height_ - 1 - y) * stride;
        for (int x = 0; x < width_; ++x) {
            const auto channel = [&](int i) { return std::uint8_t(bytes.at(row + 3 * x + i)); };
            // The file stores blue, green, red, so the channels are taken in reverse.
            pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)] = {channel(2), channel(1), channel(0)};
        }
    }
}
