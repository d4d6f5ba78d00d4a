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
        const float reach = float(std::sqrt(random.uniform()));
        const float radius = float(random.range(13, 24)) * (1.2f - 0.5f * reach);
        result.push_back({kCentreX + std::cos(angle) * reach * 58.f, kCentreY + std::sin(angle) * reach * 50.f, radius});
    }
    return result;
}

// The roundness (1 at its middle, 0 at its rim) of the billow in front at a
// point; 0 outside every billow.
float frontRoundness(const std::vector<Billow>& all, float x, float y)
{
    float front = 0.f, roundness = 0.f;
    for (const Billow& b : all) {
        const float u = std::hypot(x - b.x, y - b.y) / b.radius;
        if (u >= 1.f)
            continue;
        const float dome = std::sqrt(1.f - u * u);
        const float depth = dome * b.radius - 0.4f * std::hypot(b.x - kCentreX, b.y - kCentreY);
        if (roundness == 0.f || depth > front) {
            front = depth;
            roundness = dome;
        }
    }
    return roundness;
}

Rgb fireColour(float heat)
{
    static const Rgb fire[] = {{56, 22, 14}, {132, 30, 10}, {214, 76, 14}, {250, 140, 24}, {255, 204, 60},
                               {255, 244, 188}};
    return ramp(fire, heat);
}

void paintFireball(QImage& layer)
{
    const std::vector<Billow> all = billows();
    for (int y = 0; y < layer.height(); ++y)
        for (int x = 0; x < layer.width(); ++x) {
            // Turbulence frays the billows' edges.
            const float wx = float(x) + 5.f * float(fractalNoise(x / 14.0, y / 14.0, kFlameNoiseSeed, 3));
            const float wy = float(y) + 5.f * float(fractalNoise(x / 14.0, y / 14.0, kFlameNoiseSeed + 1, 3));
            const float roundness = frontRoundness(all, wx, wy);
            if (roundness <= 0.f)
                continue;
            const float fromCentre = std::hypot(wx - kCentreX, (wy - kCentreY) * 1.1f) / 70.f;
            const float flicker = float(fractalNoise(x / 9.0, y / 9.0, kFlameNoiseSeed + 2, 4));
            const float heat = clamp01(1.05f - 0.85f * fromCentre + 0.32f * roundness + 0.25f * flicker - 0.12f);
            const float edge = smoothstep(0.f, 0.22f, roundness);
            blendOver(layer, x, y, fireColour(heat), edge);
        }
}

void paintSparks(QImage& layer)
{
    QPainter painter(&layer);
    painter.setRenderHint(QPainter::Antialiasing);
    Prng random(kSparkSeed);
    for (int i = 0; i < 26; ++i) {
        const double angle = random.range(0, 2 * M_PI);
        const double from = random.range(48, 62), to = from + random.range(10, 24);
        const QPointF start(kCentreX + std::cos(angle) * from, kCentreY + std::sin(angle) * from * 0.9);
        const QPointF end(kCentreX + std::cos(angle) * to, kCentreY + std::sin(angle) * to * 0.9);
        QLinearGradient trail(start, end);
        trail.setColorAt(0, QColor(255, 150, 40, 0));
        trail.setColorAt(1, QColor(255, 230, 140, 255));
        painter.setPen(QPen(QBrush(trail), random.range(1.0, 2.0), Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(start, end);
    }
}

} // namespace

QImage drawExplosion()
{
    QImage layer = transparentLayer(kSize);
    paintFireball(layer);
    paintSparks(layer);
    return flattenOnColourKey(layer, qRgb(0, 0, 0), Rgb{0, 0, 0});
}
