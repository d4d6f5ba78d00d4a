#include "festive.h"

#include "colour.h"
#include "prng.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace {

constexpr std::uint64_t kFireworkSeed = 808;
constexpr std::uint64_t kConfettiSeed = 909;

struct Burst {
    QPointF centre;
    float radius;
    Rgb colour;
};

void paintBurst(QPainter& painter, const Burst& burst, Prng& random)
{
    // A soft glow, then trails of sparks that droop a little as they fall.
    QRadialGradient glow(burst.centre, burst.radius * 1.2);
    glow.setColorAt(0.0, toQColor(burst.colour, 0.55f));
    glow.setColorAt(0.4, toQColor(burst.colour, 0.18f));
    glow.setColorAt(1.0, toQColor(burst.colour, 0.f));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(burst.centre, burst.radius * 1.2, burst.radius * 1.2);

    const int trails = 34;
    for (int i = 0; i < trails; ++i) {
        const double angle = 2.0 * M_PI * (i + random.range(-0.3, 0.3)) / trails;
        const double reach = burst.radius * random.range(0.75, 1.0);
        const int dots = 9;
        for (int d = 1; d <= dots; ++d) {
            const double t = double(d) / dots;
            const double droop = t * t * burst.radius * 0.18;
            const QPointF at = burst.centre + QPointF(std::cos(angle) * reach * t, std::sin(angle) * reach * t + droop);
            const float heat = float(t);
            const Rgb spark = mix(burst.colour, Rgb{255, 250, 225}, heat * heat);
            painter.setBrush(toQColor(spark, 0.25f + 0.75f * heat));
            const double size = 0.5 + 1.3 * t;
            painter.drawEllipse(at, size, size);
        }
    }
}

QPainterPath confettiPiece(Prng& random)
{
    QPainterPath piece;
    if (random.uniform() < 0.7) {
        piece.addRect(QRectF(-2.2, -1.1, 4.4, 2.2));
    } else {
        // A curl of streamer.
        piece.moveTo(-4, 0);
        piece.cubicTo(-2, -2.5, 2, 2.5, 4, 0);
        piece.lineTo(4, 1.3);
        piece.cubicTo(2, 3.8, -2, -1.2, -4, 1.3);
        piece.closeSubpath();
    }
    return piece;
}

} // namespace

void paintFireworks(QImage& canvas)
{
    const Burst bursts[] = {
        {{92, 70}, 42, {255, 206, 84}},  {{262, 46}, 34, {255, 96, 120}}, {{438, 92}, 46, {120, 220, 255}},
        {{346, 150}, 26, {170, 255, 150}}, {{178, 170}, 22, {236, 140, 255}}, {{476, 30}, 20, {255, 176, 90}},
    };
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setCompositionMode(QPainter::CompositionMode_Plus);
    Prng random(kFireworkSeed);
    for (const Burst& burst : bursts)
        paintBurst(painter, burst, random);
}

void paintConfetti(QImage& canvas)
{
    const Rgb colours[] = {{235, 52, 64}, {255, 196, 40}, {54, 170, 235}, {90, 200, 100}, {230, 96, 200}, {255, 140, 40}};
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    Prng random(kConfettiSeed);
    const int pieces = canvas.width() * canvas.height() / 900;
    for (int i = 0; i < pieces; ++i) {
        const QPointF at(random.range(0, canvas.width()), random.range(0, canvas.height()));
        const Rgb colour = colours[random.next() % 6];
        const double angle = random.range(0, 180);
        const double tilt = random.range(0.25, 1.0); // turned away: thinner and darker
        const QPainterPath piece = confettiPiece(random);
        painter.save();
        painter.translate(at);
        painter.rotate(angle);
        painter.scale(1.0, tilt);
        painter.setBrush(toQColor(colour * float(0.65 + 0.35 * tilt)));
        painter.drawPath(piece);
        painter.restore();
    }
}
