#pragma once

#include "colour.h"

#include <QImage>

// Turns painted layers into the program's opaque 24-bit pictures.
//
// Pixels the object hardly touches (alpha below a small threshold) become the
// background colour exactly. The object's soft edge is blended over
// `edgeBackdrop`, a colour close to what the picture will be drawn over in the
// game, instead of over the background: a white or black halo would show.

struct SpriteAndMask {
    QImage sprite; // object on pure white
    QImage mask;   // black where the sprite has its object, white elsewhere
};

SpriteAndMask cutOutSprite(const QImage& layer, Rgb edgeBackdrop);

// The object on a transparent colour key (a picture whose bottom-left pixel
// names the colour not drawn). No pixel of the object itself equals the key.
QImage flattenOnColourKey(const QImage& layer, QRgb key, Rgb edgeBackdrop);

// The layer over an opaque background colour.
QImage flattenOver(const QImage& layer, Rgb background);
