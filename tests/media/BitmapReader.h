#pragma once

#include <QByteArray>
#include <cstdint>
#include <optional>
#include <vector>

// Reads the headers and pixels of Windows bitmaps, independently of the
// generator's writer, so the tests see the files as the game will.

struct BitmapHeader {
    QByteArray signature;
    std::uint32_t fileSize, pixelOffset, infoSize;
    std::int32_t width, height; // height > 0: rows stored bottom-up
    std::uint16_t planes, bitsPerPixel;
    std::uint32_t compression, imageSize;
};

// Empty when the file is too short to hold the two headers.
std::optional<BitmapHeader> readBitmapHeader(const QByteArray& bytes);

struct Pixel {
    std::uint8_t r, g, b;
    bool operator==(const Pixel& other) const { return r == other.r && g == other.g && b == other.b; }
    bool operator!=(const Pixel& other) const { return !(*this == other); }
};

constexpr Pixel kPureWhite{255, 255, 255};
constexpr Pixel kPureBlack{0, 0, 0};

// The pixels of a 24-bit bottom-up bitmap, addressed from the top-left corner.
class Picture {
public:
    // Empty unless the file is a complete 24-bit uncompressed bottom-up bitmap.
    static std::optional<Picture> read(const QByteArray& bytes);

    int width() const { return width_; }
    int height() const { return height_; }
    Pixel at(int x, int y) const { return pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)]; }

private:
    Picture(const QByteArray& bytes, const BitmapHeader& header);
    int width_, height_;
    std::vector<Pixel> pixels_;
};
