#include "BitmapFile.h"

#include "AppError.h"
#include "FileAccess.h"

#include <QFile>
#include <QtEndian>
#include <cstdlib>

namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kLargestInfoHeaderSize = 124;
// The largest picture accepted: 4096 x 4096 pixels, 64 MB once decoded. The
// game's own pictures are at most 506 x 468; a player's picture the size of a
// 4K screen still loads.
constexpr qint64 kMaxPixels = 4096 * 4096;
// Where the pixels may start at the latest: the headers, bit masks and the
// largest palette take 1174 bytes; the rest is room for what writers add.
constexpr qint64 kLargestPixelOffset = 64 * 1024;

struct BitmapHeader {
    quint32 infoSize = 0;
    qint64 pixelOffset = 0;
    qint64 width = 0;
    qint64 height = 0;  // negative for top-down rows
    int bitsPerPixel = 0;
    quint32 compression = 0;
};

template <class T>
T readLE(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<T>(bytes.constData() + offset);
}

bool isKnownInfoHeaderSize(quint32 size)
{
    return size == 12 || size == 40 || size == 52 || size == 56 || size == 64 || size == 108 ||
           size == 124;
}

// Parses the file and information headers; throws when they describe no bitmap.
BitmapHeader parseHeader(const QByteArray& bytes)
{
    if (bytes.size() < kFileHeaderSize + 4 || !bytes.startsWith("BM"))
        throw AppError(invalidBitmapMessage());
    const quint32 infoSize = readLE<quint32>(bytes, kFileHeaderSize);
    if (!isKnownInfoHeaderSize(infoSize) || bytes.size() < kFileHeaderSize + qint64(infoSize))
        throw AppError(invalidBitmapMessage());

    BitmapHeader header;
    header.infoSize = infoSize;
    header.pixelOffset = readLE<quint32>(bytes, 10);
    int planes = 0;
    if (infoSize == 12) {
        header.width = readLE<quint16>(bytes, 18);
        header.height = readLE<quint16>(bytes, 20);
        planes = readLE<quint16>(bytes, 22);
        header.bitsPerPixel = readLE<quint16>(bytes, 24);
    } else {
        header.width = readLE<qint32>(bytes, 18);
        header.height = readLE<qint32>(bytes, 22);
        planes = readLE<quint16>(bytes, 26);
        header.bitsPerPixel = readLE<quint16>(bytes, 28);
        header.compression = readLE<quint32>(bytes, 30);
    }
    const int bpp = header.bitsPerPixel;
    const bool knownDepth = bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32;
    const qint64 rows = std::llabs(header.height);
    if (planes != 1 || !knownDepth || header.compression > 3 || header.width <= 0 || rows == 0 ||
        header.width * rows > kMaxPixels || header.pixelOffset > kLargestPixelOffset)
        throw AppError(invalidBitmapMessage());
    return header;
}

bool isUncompressed(const BitmapHeader& header)
{
    return header.compression == 0 || header.compression == 3;
}

qint64 uncompressedPixelBytes(const BitmapHeader& header)
{
    const qint64 stride = ((header.width * header.bitsPerPixel + 31) / 32) * 4;
    return stride * std::llabs(header.height);
}

// The most bytes a bitmap with this header can use. Run-length pixels take
// at most two bytes each, with an end-of-line code on every row.
qint64 largestFileSize(const BitmapHeader& header)
{
    const qint64 rows = std::llabs(header.height);
    const qint64 pixelBytes = isUncompressed(header) ? uncompressedPixelBytes(header)
                                                     : rows * (2 * header.width + 2) + 2;
    return header.pixelOffset + pixelBytes;
}

// The headers, then no more than the bytes they describe: whatever follows
// in the file is never read.
QByteArray readBitmapBytes(QFile& file)
{
    QByteArray bytes = file.read(kFileHeaderSize + kLargestInfoHeaderSize);
    if (!bytes.isEmpty() && file.error() == QFileDevice::NoError) {
        const qint64 rest = largestFileSize(parseHeader(bytes)) - bytes.size();
        if (rest > 0)
            bytes += file.read(rest);
    }
    if (file.error() != QFileDevice::NoError)
        throw AppError(readErrorMessage());
    return bytes;
}

// Uncompressed pixels must all be there; a shorter file is a read error.
void checkPixelsPresent(const BitmapHeader& header, qint64 fileSize)
{
    if (isUncompressed(header) && header.pixelOffset + uncompressedPixelBytes(header) > fileSize)
        throw AppError(readErrorMessage());
}

constexpr quint32 kClassicInfoHeaderSize = 40;

// Uncompressed 24-bit rows after the classic header, the pictures' own
// format. Where the reader would read them otherwise (other headers, pixels
// said to start inside the headers), the reader reads them.
bool hasPlain24BitRows(const BitmapHeader& header)
{
    return header.infoSize == kClassicInfoHeaderSize && header.bitsPerPixel == 24 && header.compression == 0 &&
           header.pixelOffset >= kFileHeaderSize + kClassicInfoHeaderSize;
}

// Plain 24-bit rows are converted row by row by the image library's fast
// pixel conversion: the BMP reader, a pixel at a time, takes several times
// as long. The pixels are the reader's.
QImage decodePlain24BitRows(const QByteArray& bytes, const BitmapHeader& header)
{
    const auto* rows = reinterpret_cast<const uchar*>(bytes.constData() + header.pixelOffset);
    const int rowCount = int(std::llabs(header.height));
    const QImage stored(rows, int(header.width), rowCount, int(uncompressedPixelBytes(header) / rowCount),
                        QImage::Format_BGR888);
    QImage image = stored.convertToFormat(QImage::Format_RGB32);
    // Rows run from the bottom up unless the height is negative.
    return header.height > 0 ? std::move(image).mirrored() : image;
}

} // namespace

QString invalidBitmapMessage()
{
    return QStringLiteral("ビットマップイメージが不正です");
}

QImage decodeBitmap(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return QImage();
    const BitmapHeader header = parseHeader(bytes);
    checkPixelsPresent(header, bytes.size());
    if (hasPlain24BitRows(header))
        return decodePlain24BitRows(bytes, header);
    QImage image = QImage::fromData(bytes, "BMP");
    if (image.isNull())
        throw AppError(invalidBitmapMessage());
    return image.convertToFormat(QImage::Format_RGB32);
}

QByteArray readBitmapFileBytes(const QString& path)
{
    QFile file;
    if (!openRegularFile(file, path))
        throw AppError(cannotOpenMessage(path));
    const QByteArray bytes = readBitmapBytes(file);
    if (!bytes.isEmpty())
        checkPixelsPresent(parseHeader(bytes), bytes.size());
    return bytes;
}

QImage readBitmapFile(const QString& path)
{
    return decodeBitmap(readBitmapFileBytes(path));
}
