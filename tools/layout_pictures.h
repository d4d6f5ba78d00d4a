#pragma once

#include <QImage>
#include <QString>

// The layout pictures P1 ... P10 and the icon, embedded as Qt resources:
// ":/layout/P1.bmp" ... ":/layout/P10.bmp" and ":/layout/icon.bmp".
//
// They live in a static library, whose resource object a linker drops unless
// something refers to it: call initLayoutPictures() once, before the first
// picture is read (calling it again does no harm).
void initLayoutPictures();

// A picture the windows carry, by its id ("P1" ... "P10", "icon").
QImage layoutPicture(const QString& id);
