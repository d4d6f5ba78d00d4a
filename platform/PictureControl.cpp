/*
 * Holds one picture as RGB32 and draws it at the control's top left, either pixel for pixel or
 * scaled to fit, with one colour left out if asked. The copy with that colour cleared is made at
 * paint time and kept until the picture's cache key changes.
 */
#include "PictureControl.h"

#include <QPainter>

PictureControl::PictureControl(FormCanvas& canvas, const QRect& bounds, const PictureOptions& options)
    : GraphicControl(canvas, bounds), options_(options)
{
}

void PictureControl::setPicture(const QImage& picture)
{
    picture_ = picture.isNull() ? QImage() : picture.convertToFormat(QImage::Format_RGB32);
    // Emptying the control leaves its size alone, even with autoSize.
    if (options_.autoSize && hasPicture())
        setBounds(QRect(left(), top(), picture_.width(), picture_.height()));
    invalidate();
}

void PictureControl::clearPicture()
{
    setPicture(QImage());
}

QImage& PictureControl::bitmap()
{
    if (picture_.isNull()) {
        // A QImage with no width or height is null, so at least one pixel is made.
        picture_ = QImage(std::max(width(), 1), std::max(height(), 1), QImage::Format_RGB32);
        picture_.fill(Qt::white);
    }
    return picture_;
}

QRect PictureControl::proportionalRect(const QRect& bounds, const QSize& pictureSize)
{
    if (pictureSize.isEmpty())
        return QRect(bounds.topLeft(), QSize());
    // The tighter side decides: 200 x 50 in 100 x 100 gives min(0.5, 2), so 100 x 25. Smaller
    // pictures are enlarged the same way.
    const double scale = std::min(double(bounds.width()) / pictureSize.width(),
                                  double(bounds.height()) / pictureSize.height());
    return QRect(bounds.topLeft(),
                 QSize(int(pictureSize.width() * scale), int(pictureSize.height() * scale)));
}

void PictureControl::paint(QPainter& painter) const
{
    if (!hasPicture())
        return;
    const QImage& image = options_.transparent ? transparentPicture() : picture_;
    if (options_.proportional)
        painter.drawImage(proportionalRect(bounds(), picture_.size()), image);
    else
        painter.drawImage(bounds().topLeft(), image);
}

const QImage& PictureControl::transparentPicture() const
{
    if (transparentCacheKey_ == picture_.cacheKey() && !transparentCache_.isNull())
        return transparentCache_;
    // Key and pixels are compared with the top byte set, so only the colour counts.
    const QRgb key = picture_.pixel(0, picture_.height() - 1) | 0xFF000000u;
    transparentCache_ = picture_.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < transparentCache_.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(transparentCache_.scanLine(y));
        for (int x = 0; x < transparentCache_.width(); ++x) {
            if ((line[x] | 0xFF000000u) == key)
                line[x] = 0;
        }
    }
    transparentCacheKey_ = picture_.cacheKey();
    return transparentCache_;
}
