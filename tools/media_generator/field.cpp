/*
 * Turns paths into grids of floats and smooths such grids. Coverage is rasterised by the painter
 * through an 8-bit mask; blurring repeats a box average along rows and then columns, with reads
 * past the border held to the nearest cell.
 */
#include "field.h"

#include <QImage>
#include <QPainter>
#include <algorithm>

Field::Field(int width, int height, float fill)
    : width_(width), height_(height), values_(std::size_t(width) * std::size_t(height), fill)
{
}

float Field::clampedAt(int x, int y) const
{
    // Needs a grid of at least one cell, since std::clamp requires its low bound not to exceed the
    // high one.
    return at(std::clamp(x, 0, width_ - 1), std::clamp(y, 0, height_ - 1));
}

Field coverageOf(const QPainterPath& path, QSize size)
{
    QImage mask(size, QImage::Format_Alpha8);
    mask.fill(0);
    {
        // The inner scope ends the painter before the mask is read.
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(path, Qt::black);
    }
    Field coverage(size.width(), size.height());
    for (int y = 0; y < size.height(); ++y) {
        const uchar* row = mask.constScanLine(y);
        for (int x = 0; x < size.width(); ++x)
            coverage.at(x, y) = row[x] / 255.f;
    }
    return coverage;
}

namespace {

Field boxPass(const Field& in, int radius, bool horizontal)
{
    Field out(in.width(), in.height());
    const int length = horizontal ? in.width() : in.height();
    const int lines = horizontal ? in.height() : in.width();
    const float scale = 1.f / float(2 * radius + 1);
    for (int line = 0; line < lines; ++line) {
        auto read = [&](int i) {
            return horizontal ? in.clampedAt(i, line) : in.clampedAt(line, i);
        };
        float sum = 0;
        for (int i = -radius; i <= radius; ++i)
            sum += read(i);
        for (int i = 0; i < length; ++i) {
            (horizontal ? out.at(i, line) : out.at(line, i)) = sum * scale;
            // Slides the window by one cell: the value entering is added and the one leaving
            // dropped, so a step costs the same at any radius.
            sum += read(i + radius + 1) - read(i - radius);
        }
    }
    return out;
}

} // namespace

Field blurred(const Field& field, int radius)
{
    if (radius <= 0)
        return field;
    // Radius 4 gives boxes of radius 2, 5 cells wide. Radius 1 would halve to 0 and blur nothing,
    // hence the minimum.
    const int boxRadius = std::max(1, radius / 2);
    Field result = field;
    for (int pass = 0; pass < 3; ++pass)
        result = boxPass(boxPass(result, boxRadius, true), boxRadius, false);
    return result;
}
