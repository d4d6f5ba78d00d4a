/*
 * Draws a ball of fire from a seeded random heap of circles. The fireball is shaded pixel by pixel
 * at double size, with noise bending the circles' edges, then averaged down; sparks go on
 * afterwards at final size, and the last step flattens the picture onto black. Positions are in
 * final pixels, which is why the fireball loop divides by the supersampling factor.
 */
#include "explosion.h"

#include "colour.h"
#include "cutout.h"
#include "layer.h"
#include "noise.h"
#include "prng.h"

#include <QPainter>
#include <cmath>
#include <vector>

namespace {

constexpr QSize kSize(178, 153);
constexpr float kCentreX = 89.f, kCentreY = 80.f;
constexpr std::uint64_t kBillowSeed = 31;
constexpr std::uint32_t kFlameNoiseSeed = 32;
constexpr std::uint64_t kSparkSeed = 33;

struct Billow {
    float x, y, radius;
};

// Billows heaped in a rough ball, the big ones near the middle.
std::vector<Billow> billows()
{
    Prng random(kBillowSeed);
    std::vector<Billow> result{{kCentreX, kCentreY, 36.f}};
    for (int i = 0; i < 34; ++i) {
        const float angle = float(random.range(0, 2 * M_PI));
        // The square root spreads the centres evenly over the disc instead of crowding the middle.
        // The radius factor falls from 1.2 at the centre to 0.7 at the rim.
        const float reach = float(std::sqrt(random.uniform()));
        const float radius = float(random.range(13, 24)) * (1.2f - 0.5f * reach);
        result.push_back({kCentreX + std::cos(angle) * reach * 58.f, kCentreY + std::sin(angle) * reach * 50.f, radius});
    }
    return result;
}

struct BillowHit {
    float roundness; // of the billow in front: 1 at its middle, 0 at its rim
    float cover;     // how solidly any billow covers the point (0 outside all)
};

BillowHit billowAt(const std::vector<Billow>& all, float x, float y)
{
    float front = 0.f, roundness = 0.f, cover = 0.f;
    for (const Billow& b : all) {
        const float u = std::hypot(x - b.x, y - b.y) / b.radius;
        if (u >= 1.f)
            continue;
        const float dome = std::sqrt(1.f - u * u);
        cover = std::max(cover, dome);
        // Height of the billow's dome, lowered with distance from the centre so that inner billows
        // tend to stay in front. It may be negative: radius 12 at distance 58 peaks at 12 - 23.2 =
        // -11.2. That is why roundness 0, not front, marks that nothing has been hit yet.
        const float depth = dome * b.radius - 0.4f * std::hypot(b.x - kCentreX, b.y - kCentreY);
        if (roundness == 0.f || depth > front) {
            front = depth;
            roundness = dome;
        }
    }
    return {roundness, cover};
}

Rgb fireColour(float heat)
{
    static const Rgb fire[] = {{70, 24, 14}, {140, 32, 10}, {214, 76, 14}, {250, 140, 24}, {255, 204, 60},
                               {255, 244, 188}};
    return ramp(fire, heat);
}

// Drawn at twice the size and averaged down, so billow edges stay smooth.
constexpr int kSupersample = 2;

void paintFireball(QImage& layer)
{
    const std::vector<Billow> all = billows();
    for (int sy = 0; sy < layer.height(); ++sy)
        for (int sx = 0; sx < layer.width(); ++sx) {
            const float x = float(sx) / kSupersample, y = float(sy) / kSupersample;
            // Turbulence frays the billows' edges.
            const float wx = x + 5.f * float(fractalNoise(x / 14.0, y / 14.0, kFlameNoiseSeed, 3));
            // A second seed makes the shift in y independent of the one in x; one seed for both
            // would push points along a diagonal.
            const float wy = y + 5.f * float(fractalNoise(x / 14.0, y / 14.0, kFlameNoiseSeed + 1, 3));
            const BillowHit hit = billowAt(all, wx, wy);
            if (hit.cover <= 0.f)
                continue;
            const float fromCentre = std::hypot(wx - kCentreX, (wy - kCentreY) * 1.1f) / 70.f;
            const float flicker = float(fractalNoise(x / 9.0, y / 9.0, kFlameNoiseSeed + 2, 4));
            // Without flicker, a billow's crown at the centre reaches 1.25 and clamps to 1, while
            // a billow's rim at distance 1 falls to 0.08.
            const float heat = clamp01(0.93f - 0.85f * fromCentre + 0.32f * hit.roundness + 0.25f * flicker);
            // Smoke rolls round the outside of the fire.
            const float smoke = smoothstep(0.72f, 1.05f, fromCentre + 0.2f * flicker) * (1.f - 0.4f * hit.roundness);
            const Rgb colour = mix(fireColour(heat), Rgb{74, 50, 40} * (0.7f + 0.5f * hit.roundness), 0.75f * smoke);
            // Cover of 0.22 or more is opaque, so the soft edge stays close to the billow rims.
            blendOver(layer, sx, sy, colour, smoothstep(0.f, 0.22f, hit.cover));
        }
}

void paintSparks(QImage& layer)
{
    QPainter painter(&layer);
    painter.setRenderHint(QPainter::Antialiasing);
    Prng random(kSparkSeed);
    for (int i = 0; i < 18; ++i) {
        const double angle = random.range(0, 2 * M_PI);
        const double from = random.range(50, 62), to = from + random.range(8, 16);
        // The longest spark ends 78 pixels out sideways and 70.2 vertically, which stays inside
        // the 178 by 153 picture.
        const QPointF start(kCentreX + std::cos(angle) * from, kCentreY + std::sin(angle) * from * 0.9);
        const QPointF end(kCentreX + std::cos(angle) * to, kCentreY + std::sin(angle) * to * 0.9);
        QLinearGradient trail(start, end);
        trail.setColorAt(0, QColor(255, 150, 40, 0));
        trail.setColorAt(1, QColor(255, 230, 140, 255));
        painter.setPen(QPen(QBrush(trail), random.range(1.0, 1.6), Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(start, end);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 240, 170));
        painter.drawEllipse(end, 1.2, 1.2);
    }
}

} // namespace

QImage drawExplosion()
{
    QImage fire = transparentLayer(kSize * kSupersample);
    paintFireball(fire);
    QImage layer = downsampled(fire, kSupersample);
    paintSparks(layer);
    return flattenOnColourKey(layer, qRgb(0, 0, 0), Rgb{0, 0, 0});
}
