#pragma once

#include <QImage>

// The pictures the windows carry, built into the program.
enum class LayoutPicture {
    Landscape,
    MissileSprite,
    MissileMask,
    Character,
    Explosion,
    GameOver,
    BannerSprite,
    BannerMask,
    Title,
    Credit,
    Icon,
};

// The picture over the program's own pixels: nothing is decoded or copied,
// and its memory is touched only where it is drawn. Changing the image
// copies it first, as for any shared QImage.
QImage layoutPicture(LayoutPicture picture);
