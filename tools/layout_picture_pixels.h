#pragma once

#include <QtGlobal>

// A layout picture as the program carries it: 32-bit RGB (0xffRRGGBB), row
// by row from the top, ready to be drawn where it lies.
struct LayoutPixels {
    int width;
    int height;
    const quint32* pixels;
};

// Written by the build from the generated pictures, in LayoutPicture order.
extern const LayoutPixels kLayoutPixels[];
