/*
 * Checks how bitmaps are decoded from bytes and read from files, and how an error message is
 * finished for display. Good bitmaps come from Qt's own BMP writer; most bad ones are made from
 * them by overwriting header fields or cutting the end off. Decoding and reading report failure by
 * throwing AppError, and small helpers turn that into a string to compare. Odd files such as
 * FIFOs, devices and a huge sparse file check that reading neither blocks nor goes on too far.
 */
#include "AppError.h"
#include "BitmapFile.h"
#include "ErrorBox.h"
#include "OddFiles.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

QByteArray bitmapBytes(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB888);
    image.fill(QColor(10, 20, 30));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// Gives a fixed text when nothing is thrown, so that an unexpected success shows up as a mismatch.
// Exceptions other than AppError pass through and fail the test.
QString messageOf(const QByteArray& bytes)
{
    try {
        decodeBitmap(bytes);
    } catch (const AppError& error) {
        return error.message();
    }
    return QStringLiteral("(no error)");
}

// Works on its own copy, so the caller's bitmap can serve many cases. The value replaces as many
// bytes as it has, which keeps the length and all later offsets unchanged.
QByteArray withField(QByteArray bytes, int offset, const QByteArray& value)
{
    bytes.replace(offset, value.size(), value);
    return bytes;
}

// Bitmap header fields are little-endian, whatever the byte order of the machine running the test.
QByteArray littleEndian32(qint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// The header of a bitmap of that size, with the pixels of a small one.
QByteArray withSize(const QByteArray& bytes, qint32 width, qint32 height)
{
    // Width is at offset 18 and height follows at 22, so one write of eight bytes sets both.
    return withField(bytes, 18, littleEndian32(width) + littleEndian32(height));
}

QString openFailureOf(const QString& path)
{
    try {
        readBitmapFile(path);
    } catch (const AppError& error) {
        return error.message();
    }
    return QStringLiteral("(no error)");
}

} // namespace

TEST(BitmapFileTest, DecodesAWholeBitmap)
{
    const QImage image = decodeBitmap(bitmapBytes(5, 3));
    EXPECT_EQ(image.size(), QSize(5, 3));
    // The pixel farthest from the origin; its three different channel values would also expose
    // swapped red and blue.
    EXPECT_EQ(image.pixel(4, 2), qRgb(10, 20, 30));
}

// Plain 24-bit rows are converted, not read a pixel at a time: the pixels
// are exactly the BMP reader's, whatever the row padding and row order.
TEST(BitmapFileTest, Plain24BitRowsDecodeAsTheBmpReaderReadsThem)
{
    // Colours vary with both coordinates, so misplaced rows, columns or channels show. Pixel (1,
    // 0), for instance, is (37, 0, 11).
    const auto patterned = [](int w, int h) {
        QImage image(w, h, QImage::Format_RGB888);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.setPixel(x, y, qRgb(x * 37 % 256, y * 53 % 256, (x * y + 11) % 256));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "BMP");
        return bytes;
    };
    // The same picture stored top row first: a negative height, rows reversed.
    const auto topDown = [](const QByteArray& bottomUp, int w, int h) {
        QByteArray bytes = withField(bottomUp, 22, littleEndian32(-h));
        // The header holds the start of the pixels at offset 10.
        const int offset = qFromLittleEndian<quint32>(bottomUp.constData() + 10);
        // Rows are padded to a multiple of four bytes. A width of 7 needs 21 bytes and takes 24:
        // (168 + 31) / 32 is 6, times 4. A width of 8 fills its 24 bytes exactly.
        const int stride = ((w * 24 + 31) / 32) * 4;
        // Row y is taken from row h - 1 - y of the untouched original, so rows already overwritten
        // in the copy do no harm.
        for (int y = 0; y < h; ++y)
            bytes.replace(offset + y * stride, stride, bottomUp.mid(offset + (h - 1 - y) * stride, stride));
        return bytes;
    };
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"rows without padding", patterned(8, 5)},
        {"rows padded to four bytes", patterned(7, 6)},
        {"one pixel", patterned(1, 1)},
        {"top row first", topDown(patterned(7, 6), 7, 6)},
        // Left to the reader, which reads on from the end of the headers.
        {"pixels said to start inside the headers", withField(patterned(7, 6), 10, littleEndian32(40))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Converted to RGB32, the format decodeBitmap must return, since images of different
        // formats do not compare equal.
        const QImage expected = QImage::fromData(c.bytes, "BMP").convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(expected.isNull());
        const QImage decoded = decodeBitmap(c.bytes);
        EXPECT_EQ(decoded.format(), QImage::Format_RGB32);
        EXPECT_EQ(decoded, expected);
    }
}

TEST(BitmapFileTest, ZeroBytesGiveAnEmptyPictureWithoutError)
{
    // No bytes at all is a case of its own: a null image and no exception, while a single byte is
    // already an error.
    EXPECT_TRUE(decodeBitmap(QByteArray()).isNull());
}

TEST(BitmapFileTest, BadBytesGiveTheirMessages)
{
    const QByteArray good = bitmapBytes(8, 8);
    // The message for a header that is refused; the one below is for an acceptable header whose
    // pixels are not all there.
    const QString invalid = QStringLiteral("ビットマップイメージが不正です");
    const QString readError = QStringLiteral("ストリーム読み込みエラー");
    // Values containing zero bytes are given with their length, which a C string would cut short.
    // The size limit applies to the product, not to each side: 4096 x 4096 is 16777216 pixels and
    // passes, while a single row of 16777217 is refused.
    const struct {
        const char* name;
        QByteArray bytes;
        QString message;
    } cases[] = {
        {"another format", QByteArray("\x89PNG\r\n\x1a\n rest of a png"), invalid},
        {"one byte", QByteArray("B"), invalid},
        {"signature only", QByteArray("BM"), invalid},
        {"header cut short", good.left(20), invalid},
        {"truncated pixels", good.left(good.size() - 10), readError},
        {"unknown header size", withField(good, 14, QByteArray("\x07\0\0\0", 4)), invalid},
        {"zero width", withField(good, 18, QByteArray("\0\0\0\0", 4)), invalid},
        {"zero height", withField(good, 22, QByteArray("\0\0\0\0", 4)), invalid},
        {"two planes", withField(good, 26, QByteArray("\x02\0", 2)), invalid},
        {"odd depth", withField(good, 28, QByteArray("\x07\0", 2)), invalid},
        {"huge size", withField(good, 18, QByteArray("\xff\xff\0\0\xff\xff\0\0", 8)), invalid},
        {"unknown compression", withField(good, 30, QByteArray("\x09\0\0\0", 4)), invalid},
        // The largest picture accepted has 4096 x 4096 pixels: its header
        // passes, and only the pixels are missing.
        {"largest picture", withSize(good, 4096, 4096), readError},
        {"largest picture, top-down", withSize(good, 4096, -4096), readError},
        {"wider than the largest", withSize(good, 4097, 4096), invalid},
        {"6000 x 6000", withSize(good, 6000, 6000), invalid},
        {"one row of 16M + 1 pixels", withSize(good, 4096 * 4096 + 1, 1), invalid},
        {"pixels past 64 KiB", withField(good, 10, littleEndian32(64 * 1024 + 1)), invalid},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(messageOf(c.bytes), c.message);
    }
}

TEST(BitmapFileTest, FilesThatCannotBeOpenedNameTheirPath)
{
    QTemporaryDir folder;
    const QString missing = folder.filePath(QStringLiteral("missing.bmp"));
    // A folder exists but cannot be read as a file, and must give the same message as a missing
    // one.
    for (const QString& path : {missing, folder.path()}) {
        SCOPED_TRACE(path.toStdString());
        try {
            readBitmapFile(path);
            // Reached only when nothing was thrown.
            ADD_FAILURE() << "no error";
        } catch (const AppError& error) {
            EXPECT_EQ(error.message(), QStringLiteral("ファイル %1 は開けません").arg(path));
        }
    }
}

TEST(BitmapFileTest, FifosAndDevicesCannotBeOpened)
{
    QTemporaryDir folder;
    const QString fifoPath = folder.filePath(QStringLiteral("fifo.bmp"));
    const UnwrittenFifo fifo(fifoPath);
    ASSERT_TRUE(fifo.created());
    const QString zero = folder.filePath(QStringLiteral("zero.bmp"));
    const QString null = folder.filePath(QStringLiteral("null.bmp"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), null));
    // /dev/null would read as zero bytes, which decode to an empty picture without error, so it
    // has to be refused for what it is and not for its contents.
    for (const QString& path : {fifoPath, zero, null}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(openFailureOf(path), QStringLiteral("ファイル %1 は開けません").arg(path));
    }
    // Asked only after the reads, when a reader that waited would have been noticed.
    EXPECT_FALSE(fifo.releasedAReader()) << "the read waited on the FIFO";
}

TEST(BitmapFileTest, ReadsNoFurtherThanThePixelsItsHeaderDescribes)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("long tail.bmp"));
    // The picture needs 102 bytes, 54 of headers and three rows of 16, in a file stretched to 256
    // MiB.
    ASSERT_TRUE(writeSparseFile(path, bitmapBytes(5, 3), 256 * 1024 * 1024));
    const qint64 before = bytesReadSoFar();
    EXPECT_EQ(readBitmapFile(path).size(), QSize(5, 3));
    // Leaves room for buffering, yet is far below the size of the file.
    EXPECT_LT(bytesReadSoFar() - before, 1024 * 1024);
}

// The rule compares the last character with '.': one that sorts above it gets a dot, while '.'
// itself and anything below get none. An empty message has no last character and stays empty.
TEST(ErrorBoxTest, ADotFollowsMessagesEndingAboveTheDot)
{
    EXPECT_EQ(errorBoxText(QStringLiteral("ファイル x は開けません")), QStringLiteral("ファイル x は開けません."));
    EXPECT_EQ(errorBoxText(QStringLiteral("abc")), QStringLiteral("abc."));
    EXPECT_EQ(errorBoxText(QStringLiteral("done.")), QStringLiteral("done."));
    EXPECT_EQ(errorBoxText(QStringLiteral("wait -")), QStringLiteral("wait -")) << "'-' sorts below '.'";
    EXPECT_EQ(errorBoxText(QStringLiteral("")), QStringLiteral(""));
}
