/*
 * Measures how far each pixel lies from the edge of a shape. A one-dimensional squared-distance
 * pass runs down the columns and then along the rows of a seed grid; doing this once towards the
 * inside and once towards the outside gives the two halves of the signed result.
 */
#include "distance_field.h"

#include <cmath>
#include <limits>

namespace {

// Kept finite, because infinity would make the difference of two unseeded samples NaN. With no
// seed in the grid, distances come out near 1e10.
constexpr float kFar = 1e20f;

// One-dimensional squared distance transform of a sampled function
// (lower envelope of parabolas).
void squaredDistance1d(const std::vector<float>& f, std::vector<float>& d)
{
    const int n = int(f.size());
    std::vector<int> v(std::size_t(n), 0);
    std::vector<float> z(std::size_t(n) + 1, 0);
    // Where the parabolas of q and p cross; left of it p is lower. Zero samples at 0 and 4 cross
    // at 16 / 8 = 2.
    auto intersection = [&](int q, int p) {
        return ((f[std::size_t(q)] + float(q) * float(q)) - (f[std::size_t(p)] + float(p) * float(p))) /
               (2.f * float(q - p));
    };
    int k = 0;
    z[0] = -std::numeric_limits<float>::infinity();
    z[1] = std::numeric_limits<float>::infinity();
    for (int q = 1; q < n; ++q) {
        float s = intersection(q, v[std::size_t(k)]);
        // A new parabola that wins before the last one's stretch begins hides it entirely, so that
        // one is dropped. The minus infinity in z[0] keeps k from going below 0.
        while (s <= z[std::size_t(k)]) {
            --k;
            s = intersection(q, v[std::size_t(k)]);
        }
        ++k;
        v[std::size_t(k)] = q;
        z[std::size_t(k)] = s;
        z[std::size_t(k) + 1] = std::numeric_limits<float>::infinity();
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[std::size_t(k) + 1] < float(q))
            ++k;
        const int p = v[std::size_t(k)];
        d[std::size_t(q)] = float(q - p) * float(q - p) + f[std::size_t(p)];
    }
}

// Distance from every pixel to the nearest pixel where `seed` holds.
Field distanceToSeeds(const Field& coverage, bool seedInside)
{
    const int w = coverage.width(), h = coverage.height();
    Field grid(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            grid.at(x, y) = ((coverage.at(x, y) >= 0.5f) == seedInside) ? 0.f : kFar;

    std::vector<float> in, out;
    in.resize(std::size_t(h));
    out.resize(std::size_t(h));
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y)
            in[std::size_t(y)] = grid.at(x, y);
        squaredDistance1d(in, out);
        for (int y = 0; y < h; ++y)
            grid.at(x, y) = out[std::size_t(y)];
    }
    in.resize(std::size_t(w));
    out.resize(std::size_t(w));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            in[std::size_t(x)] = grid.at(x, y);
        // The root waits for this second pass, since the passes add squares: 4 rows and 3 columns
        // away give 16, then 9 + 16 = 25, so 5.
        squaredDistance1d(in, out);
        for (int x = 0; x < w; ++x)
            grid.at(x, y) = std::sqrt(out[std::size_t(x)]);
    }
    return grid;
}

} // namespace

Field signedDistance(const Field& coverage)
{
    const Field toInside = distanceToSeeds(coverage, true);
    const Field toOutside = distanceToSeeds(coverage, false);
    Field result(coverage.width(), coverage.height());
    for (int y = 0; y < coverage.height(); ++y)
        for (int x = 0; x < coverage.width(); ++x) {
            // Half a pixel puts the zero line on the boundary between pixels.
            result.at(x, y) = toInside.at(x, y) > 0.f ? toInside.at(x, y) - 0.5f : 0.5f - toOutside.at(x, y);
        }
    return result;
}
