#include "AppError.h"
#include "BitmapFile.h"
#include "ErrorBox.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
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

QString messageOf(const QByteArray& bytes)
{
    try {
        decodeBitmap(bytes);
    } catch (const AppError& error) {
        return error.message();
    }
    return QStringLiteral("(no error)");
}

QByteArray withField(QByteArray bytes, int offset, const QByteArray& value)
{
    bytes.replace(offset, value.size(), value);
    return bytes;
}

} // namespace

TEST(BitmapFileTest, DecodesAWholeBitmap)
{
    const QImage image = decodeBitmap(bitmapBytes(5, 3));
    EXPECT_EQ(image.size(), QSize(5, 3));
    EXPECT_EQ(image.pixel(4, 2), qRgb(10, 20, 30));
}

TEST(BitmapFileTest, ZeroBytesGiveAnEmptyPictureWithoutError)
{
    EXPECT_TRUE(decodeBitmap(QByteArray()).isNull());
}

TEST(BitmapFileTest, BadBytesGiveTheirMessages)
{
    const QByteArray good = bitmapBytes(8, 8);
    const QString invalid = QStringLiteral("ビットマップイメージが不正です");
    const QString readError = QStringLiteral("ストリーム読み込みエラー");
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
    for (const QString& path : {missing, folder.path()}) {
        SCOPED_TRACE(path.toStdString());
        try {
            readBitmapFile(path);
            ADD_FAILURE() << "no error";
        } catch (const AppError& error) {
            EXPECT_EQ(error.message(), QStringLiteral("ファイル %1 は開けません").arg(path));
        }
    }
}

TEST(ErrorBoxTest, ADotFollowsMessagesEndingAboveTheDot)
{
    EXPECT_EQ(errorBoxText(QStringLiteral("ファイル x は開けません")), QStringLiteral("ファイル x は開けません."));
    EXPECT_EQ(errorBoxText(QStringLiteral("abc")), QStringLiteral("abc."));
    EXPECT_EQ(errorBoxText(QStringLiteral("done.")), QStringLiteral("done."));
    EXPECT_EQ(errorBoxText(QStringLiteral("wait -")), QStringLiteral("wait -")) << "'-' sorts below '.'";
    EXPECT_EQ(errorBoxText(QStringLiteral("")), QStringLiteral(""));
}
