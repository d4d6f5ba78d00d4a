#pragma once

#include <QByteArray>
#include <QImage>

// The pictures the windows carry, embedded as Qt resources (":/layout/...").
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

// They live in a static library, whose resource object a linker drops unless
// something refers to it: call initLayoutPictures() once, before the first
// picture is read (calling it again does no harm).
void initLayoutPictures();

QImage layoutPicture(LayoutPicture picture);
// The picture's file as embedded, byte for byte.
QByteArray layoutPictureBytes(LayoutPicture picture);
