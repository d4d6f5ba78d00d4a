#pragma once

#include "GraphicControl.h"

#include <QImage>

// How a picture control draws its picture.
struct PictureOptions {
    bool autoSize = false;      // the control takes each picture's size, keeping left and top
    bool transparent = false;   // the colour of the bottom-left pixel is not drawn
    bool proportional = false;  // scaled to the largest fit keeping the aspect ratio
};

// A windowless picture control holding one 32-bit bitmap.
class PictureControl : public GraphicControl {
public:
    PictureControl(FormCanvas& canvas, const QRect& bounds, const PictureOptions& options);

    const QImage& picture() const { return picture_; }
    bool hasPicture() const { return !picture_.isNull(); }
    void setPicture(const QImage& picture);  // an empty image empties the control
    void clearPicture();

    // The bitmap to draw on. Without a picture, a new one of the control's
    // size is made first. Drawing on it does not repaint the control.
    QImage& bitmap();

    // Where a proportional picture lands: truncated to whole pixels, top-left anchored.
    static QRect proportionalRect(const QRect& bounds, const QSize& pictureSize);

    void paint(QPainter& painter) const override;

private:
    const QImage& transparentPicture() const;

    PictureOptions options_;
    QImage picture_;
    mutable QImage transparentCache_;
    mutable qint64 transparentCacheKey_ = 0;
};
