#pragma once

#include "colour.h"
#include "field.h"

#include <QImage>

// Pictures are painted on premultiplied ARGB layers; the alpha channel later
// decides the silhouette of sprites and where the transparent colour goes.

QImage transparentLayer(QSize size);

// Source-over of one colour with the given opacity onto a layer pixel.
void blendOver(QImage& layer, int x, int y, Rgb colour, float alpha);

// Box-averages factor × factor blocks: the last step of supersampled drawing.
QImage downsampled(const QImage& layer, int factor);

// Straight (not premultiplied) colour and alpha of a layer pixel.
Rgb colourAt(const QImage& layer, int x, int y);
float alphaAt(const QImage& layer, int x, int y);

// Blends `shader`'s colour into `canvas` wherever `shape` covers it, with
// the shape's anti-aliased coverage as opacity.
template <typename Shader>
void fillShaded(QImage& canvas, const Field& coverage, Shader shader)
{
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const float c = coverage.at(x, y);
            if (c > 0.f)
                blendOver(canvas, x, y, shader(x, y), c);
        }
}
