/*
 * Holds the scene's pictures in one array indexed by Picture and asks Qt to repaint only the areas
 * a change touches. paintEvent then draws the visible ones in enum order. Animation takes another
 * path: composeFrame builds a frame in unseen images and copies it into the landscape's own image.
 * Options must be set before an image is given, since auto-sizing happens as the image is stored.
 */
#include "Playfield.h"

#include "AccessibleRole.h"
#include "MaskedDrawing.h"
#include "ProportionalFit.h"

#include <QPaintEvent>
#include <QPainter>

Playfield::Playfield(QWidget* parent) : QWidget(parent)
{
    // A screen reader sees the playfield as a picture, named after its scene.
    showToScreenReadersAs("Playfield", QAccessible::Graphic);
}

const ScenePicture& Playfield::picture(Picture id) const
{
    return pictures_[id];
}

void Playfield::place(Picture id, const QRect& bounds, const QImage& image, bool visible)
{
    pictures_[id].bounds = bounds;
    pictures_[id].visible = visible;
    setImage(id, image);
}

void Playfield::setOptions(Picture id, PictureOptions options)
{
    pictures_[id].options = options;
}

void Playfield::setImage(Picture id, const QImage& image)
{
    // Auto-sizing may change the bounds, so the old area and the new one are both marked; a
    // shrinking picture would otherwise leave its edge behind.
    invalidate(id);
    putImage(pictures_[id], image);
    invalidate(id);
}

void Playfield::putImage(ScenePicture& picture, const QImage& image)
{
    // One 32-bit format throughout lets the drawing code count on the pixel layout. A null image
    // keeps the bounds as they are.
    picture.image = image.isNull() ? QImage() : image.convertToFormat(QImage::Format_RGB32);
    if (picture.options.testFlag(PictureOption::AutoSize) && !picture.image.isNull())
        picture.bounds.setSize(picture.image.size());
}

// A hidden picture lets its transparent copy go: the title's, for one, is
// not seen again once play has begun.
void Playfield::setShown(Picture id, bool visible)
{
    if (pictures_[id].visible == visible)
        return;
    if (!visible)
        transparentCache_[id] = QImage();
    pictures_[id].visible = visible;
    // Calls update directly, because invalidate would skip a picture that has just been hidden and
    // leave it on screen.
    update(pictures_[id].bounds);
}

void Playfield::moveTo(Picture id, const QPoint& topLeft)
{
    if (pictures_[id].bounds.topLeft() == topLeft)
        return;
    invalidate(id);
    pictures_[id].bounds.moveTopLeft(topLeft);
    invalidate(id);
}

void Playfield::setWidth(Picture id, int width)
{
    invalidate(id);
    pictures_[id].bounds.setWidth(width);
    invalidate(id);
}

void Playfield::setHeight(Picture id, int height)
{
    invalidate(id);
    pictures_[id].bounds.setHeight(height);
    invalidate(id);
}

void Playfield::invalidate(Picture id)
{
    if (pictures_[id].visible)
        update(pictures_[id].bounds);
}

QImage& Playfield::surface(Picture id)
{
    ScenePicture& picture = pictures_[id];
    if (picture.image.isNull()) {
        // A QImage with a zero side is null and cannot be drawn on, so bounds of 0 by 40 give an
        // image of 1 by 40.
        picture.image = QImage(std::max(picture.bounds.width(), 1), std::max(picture.bounds.height(), 1),
                               QImage::Format_RGB32);
        picture.image.fill(Qt::white);
    }
    return picture.image;
}

void Playfield::composeFrame(Picture sprite, Picture mask, int y)
{
    const ScenePicture& clean = pictures_[CleanLandscape];
    QImage& back = surface(BackBuffer);
    copyPixels(back, {0, 0}, surface(CleanLandscape), clean.bounds.size());
    const QRect& spriteBounds = pictures_[sprite].bounds;
    drawThroughMask(back, {spriteBounds.left(), y}, spriteBounds.size(), surface(sprite), surface(mask));
    // repaint paints before it returns, while the landscape still holds the previous frame. With
    // update the painting would come after the copy below and show the new frame instead.
    repaint(pictures_[Landscape].bounds);
    copyPixels(surface(Landscape), {0, 0}, back, pictures_[Landscape].bounds.size());
}

void Playfield::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // The title and credit pictures are scaled smoothly, at any screen scale.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Relies on the enum order: later pictures cover earlier ones, and whatever follows Logo is
    // left out.
    for (int id = Landscape; id <= Logo; ++id) {
        const ScenePicture& picture = pictures_[id];
        if (!picture.visible || picture.image.isNull() || !picture.bounds.intersects(event->rect()))
            continue;
        painter.save();
        // An image larger than its bounds is cut off here; restore lifts the clip for the next
        // picture.
        painter.setClipRect(picture.bounds);
        const QImage& image =
            picture.options.testFlag(PictureOption::Transparent) ? transparentImage(Picture(id)) : picture.image;
        if (picture.options.testFlag(PictureOption::Proportional))
            painter.drawImage(proportionalFit(picture.bounds, picture.image.size()), image);
        else
            painter.drawImage(picture.bounds.topLeft(), image);
        painter.restore();
    }
}

const QImage& Playfield::transparentImage(Picture id) const
{
    const QImage& image = pictures_[id].image;
    // The cache key changes when the image's pixels do. The null test is needed as well, because
    // setShown drops the copy but leaves its key.
    if (transparentCacheKey_[id] == image.cacheKey() && !transparentCache_[id].isNull())
        return transparentCache_[id];
    // Alpha is forced to opaque on both sides, so only the colour counts. With a bottom-left pixel
    // of 0xFF00FF00, each pixel of that green becomes 0, which is fully transparent.
    const QRgb key = image.pixel(0, image.height() - 1) | 0xFF000000u;
    QImage transparent = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < transparent.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(transparent.scanLine(y));
        for (int x = 0; x < transparent.width(); ++x) {
            if ((line[x] | 0xFF000000u) == key)
                line[x] = 0;
        }
    }
    transparentCache_[id] = transparent;
    transparentCacheKey_[id] = image.cacheKey();
    return transparentCache_[id];
}
