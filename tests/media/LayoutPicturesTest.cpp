// The pictures built into the program are the generated files, pixel for
// pixel, each in its place.

#include "MediaCatalogue.h"
#include "layout_pictures.h"

#include <gtest/gtest.h>

namespace {

// Compares whole images, so a difference in size, format or one pixel fails the case.
TEST(LayoutPicturesTest, EachIsItsGeneratedFile)
{
    const struct {
        LayoutPicture picture;
        const char* file;
    } pictures[] = {
        {LayoutPicture::Landscape, "P1"},   {LayoutPicture::MissileSprite, "P2"},
        {LayoutPicture::MissileMask, "P3"}, {LayoutPicture::Character, "P4"},
        {LayoutPicture::Explosion, "P5"},   {LayoutPicture::GameOver, "P6"},
        {LayoutPicture::BannerSprite, "P7"}, {LayoutPicture::BannerMask, "P8"},
        {LayoutPicture::Title, "P9"},       {LayoutPicture::Credit, "P10"},
        {LayoutPicture::Icon, "icon"},
    };
    for (const auto& p : pictures) {
        SCOPED_TRACE(p.file);
        // The temporary string lives until the end of this statement, so the pointer from
        // qPrintable stays valid during the call.
        const QString path = builtPath(qPrintable(QStringLiteral("media/layout/%1.bmp").arg(p.file)));
        // QImage's comparison also looks at the format, so the file's pixels are brought to RGB32
        // first.
        const QImage generated = QImage(path, "BMP").convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(generated.isNull()) << "cannot read " << path.toStdString();
        EXPECT_EQ(layoutPicture(p.picture), generated);
    }
}

TEST(LayoutPicturesTest, ADrawnOnCopyLeavesTheBuiltPictureAsItWas)
{
    QImage changed = layoutPicture(LayoutPicture::Icon);
    changed.fill(Qt::black);
    // Asks for the picture anew: had the fill reached the shared pixels, both would be black and
    // equal.
    EXPECT_NE(layoutPicture(LayoutPicture::Icon), changed);
}

} // namespace
