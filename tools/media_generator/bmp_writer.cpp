/*
 * Builds the whole bitmap in memory, 54 bytes of headers and then the pixel rows, and writes it in
 * one call. The sizes in the headers come from the same padded row length as the pixel data, so
 * the two must change together.
 */
#include "bmp_writer.h"

#include "little_endian.h"

#include <QFile>
#include <stdexcept>

namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
constexpr quint32 kPixelsPerMetreAt96Dpi = 3780;

QByteArray headers(int width, int height, quint32 pixelBytes)
{
    QByteArray bytes;
    bytes.append("BM", 2);
    put32(bytes, kFileHeaderSize + kInfoHeaderSize + pixelBytes);
    put32(bytes, 0); // reserved
    put32(bytes, kFileHeaderSize + kInfoHeaderSize);
    put32(bytes, kInfoHeaderSize);
    put32(bytes, quint32(width));
    put32(bytes, quint32(height)); // positive: bottom-up rows
    put16(bytes, 1);               // planes
    put16(bytes, 24);              // bits per pixel
    put32(bytes, 0);               // BI_RGB
    put32(bytes, pixelBytes);
    put32(bytes, kPixelsPerMetreAt96Dpi);
    put32(bytes, kPixelsPerMetreAt96Dpi);
    put32(bytes, 0); // colours used
    put32(bytes, 0); // important colours
    return bytes;
}

} // namespace

void writeBmp24(const QImage& image, const QString& path)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    // Rounds the row up to a multiple of four: 345 pixels need 1035 bytes and are stored in 1036.
    const int stride = (rgb.width() * 3 + 3) & ~3;
    QByteArray bytes = headers(rgb.width(), rgb.height(), quint32(stride * rgb.height()));
    // The positive height in the header promises bottom-up rows, so the last line goes first.
    for (int y = rgb.height() - 1; y >= 0; --y) {
        const uchar* line = rgb.constScanLine(y);
        QByteArray row(stride, '\0');
        for (int x = 0; x < rgb.width(); ++x) {
            // Format_RGB888 holds red first, the file wants blue first.
            row[3 * x] = char(line[3 * x + 2]);
            row[3 * x + 1] = char(line[3 * x + 1]);
            row[3 * x + 2] = char(line[3 * x]);
        }
        bytes.append(row);
    }
    QFile file(path);
    // A short write counts as a failure too.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}
