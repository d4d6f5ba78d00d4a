#pragma once

#include "distance_field.h"

#include <QPainterPath>
#include <QSize>
#include <algorithm>
#include <cmath>

// A filled shape (usually text) as a signed distance field on a grid finer
// than the picture, so lettering effects can be read off distances: the bold
// face, an outline ring around it, a shadow, and a bevel whose height
// follows the distance from the edge.
class ShapeField {
public:
    // `shape` is in picture pixels; the field has `supersample` cells a pixel.
    ShapeField(const QPainterPath& shape, QSize pictureSize, int supersample);

    int supersample() const { return supersample_; }
    int width() const { return distance_.width(); }
    int height() const { return distance_.height(); }

    // Distance to the shape's edge in picture pixels, negative inside.
    float distance(int x, int y) const { return distance_.clampedAt(x, y) / float(supersample_); }

    // Light falling on a raised surface whose height at each cell is
    // `height(distance)`: 0.5 where it is flat, towards 1 facing the light
    // (lightX, lightY point towards it; y grows downwards), towards 0 away.
    template <typename Height>
    float light(int x, int y, Height height, float lightX, float lightY) const
    {
        const float step = 1.f / float(supersample_);
        const float dx = (height(distance(x + 1, y)) - height(distance(x - 1, y))) / (2.f * step);
        const float dy = (height(distance(x, y + 1)) - height(distance(x, y - 1))) / (2.f * step);
        // Normal (-dx, -dy, 1) against the direction towards the light.
        const float lightLength = std::sqrt(lightX * lightX + lightY * lightY + 1.f);
        const float dot = (-dx * lightX - dy * lightY + 1.f) / (std::sqrt(dx * dx + dy * dy + 1.f) * lightLength);
        const float flat = 1.f / lightLength;
        return dot >= flat ? 0.5f + 0.5f * (dot - flat) / (1.f - flat) : 0.5f * std::max(dot, 0.f) / flat;
    }

private:
    int supersample_;
    Field distance_;
};

// Coverage of a region given by a distance: 1 inside, a one-pixel soft rim.
inline float insideOf(float distance, float edge) { return std::clamp(0.5f - (distance - edge), 0.f, 1.f); }

// Height profiles for bevels, `depth` pixels in from the edge, `width` wide.
inline float roundedBevel(float depth, float width)
{
    const float t = std::clamp(depth / width, 0.f, 1.f);
    return width * std::sqrt(1.f - (1.f - t) * (1.f - t));
}

inline float chiselBevel(float depth, float width) { return std::clamp(depth, 0.f, width); }
