/*
 * Wraps one entry of the built-in pixel table in a QImage.
 */
#include "layout_pictures.h"

#include "layout_picture_pixels.h"

QImage layoutPicture(LayoutPicture picture)
{
    const LayoutPixels& pixels = kLayoutPixels[int(picture)];
    // Rows are unpadded, so 100 pixels make a 400-byte stride.
    return QImage(reinterpret_cast<const uchar*>(pixels.pixels), pixels.width, pixels.height,
                  pixels.width * int(sizeof(quint32)), QImage::Format_RGB32);
}
