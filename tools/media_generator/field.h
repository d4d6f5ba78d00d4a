#pragma once

#include <QPainterPath>
#include <QSize>
#include <vector>

// A grid of floats: coverage, height or density, one value a pixel.
class Field {
public:
    Field(int width, int height, float fill = 0.f);

    int width() const { return width_; }
    int height() const { return height_; }
    float& at(int x, int y) { return values_[std::size_t(y) * std::size_t(width_) + std::size_t(x)]; }
    float at(int x, int y) const { return values_[std::size_t(y) * std::size_t(width_) + std::size_t(x)]; }
    // Reads outside the grid take the nearest edge value.
    float clampedAt(int x, int y) const;

private:
    int width_;
    int height_;
    std::vector<float> values_;
};

// Anti-aliased coverage (0..1) of a filled path.
Field coverageOf(const QPainterPath& path, QSize size);

// Three box passes: close to a Gaussian of about the given radius.
Field blurred(const Field& field, int radius);
