/*
 * Decorates a canvas with bursts of glowing trails and with tumbling scraps of paper. Both
 * painters draw straight onto the caller's image and take their variation from a seeded random
 * stream. That stream is passed on from shape to shape, so an extra draw in an early shape changes
 * the later ones.
 */
#include "festive.h"

#include "colour.h"
#include "prng.h"

#include <QPainter>
#include <QPainterPath>
#include <QLinearGradient>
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
    // A soft glow, then trails of sparks that droop a little as they fall,
    // each ending in a bright head.
    QRadialGradient glow(burst.centre, burst.radius * 1.3);
    glow.setColorAt(0.0, toQColor(burst.colour * 0.5f, 0.5f));
    glow.setColorAt(0.5, toQColor(burst.colour * 0.3f, 0.15f));
    glow.setColorAt(1.0, toQColor(burst.colour * 0.2f, 0.f));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(burst.centre, burst.radius * 1.3, burst.radius * 1.3);

    const int trails = 28;
    for (int i = 0; i < trails; ++i) {
        // The jitter is at most 0.3 of a slot, so neighbouring trails vary in spacing but do not
        // swap places.
        const double angle = 2.0 * M_PI * (i + random.range(-0.3, 0.3)) / trails;
        const double reach = burst.radius * random.range(0.7, 1.0);
        QPainterPath trail;
        trail.moveTo(burst.centre + QPointF(std::cos(angle), std::sin(angle)) * reach * 0.25);
        QPointF head;
        for (int step = 1; step <= 8; ++step) {
            // Runs from 0.34 at the first step to 1 at the last. Droop grows with its square, so a
            // burst of radius 40 pulls its heads down by 8 pixels.
            const double t = 0.25 + 0.75 * step / 8.0;
            const double droop = t * t * burst.radius * 0.2;
            head = burst.centre + QPointF(std::cos(angle) * reach * t, std::sin(angle) * reach * t + droop);
            trail.lineTo(head);
        }
        // The gradient starts at the centre but the trail a quarter of the way out, so its inner
        // end is faint, not invisible.
        QLinearGradient fade(burst.centre, head);
        fade.setColorAt(0.0, toQColor(burst.colour, 0.f));
        fade.setColorAt(1.0, toQColor(burst.colour, 0.85f));
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QBrush(fade), 1.1, Qt::SolidLine, Qt::RoundCap));
        painter.drawPath(trail);

        const Rgb hot = mix(burst.colour, Rgb{255, 250, 230}, 0.6f);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(hot, 0.9f));
        painter.drawEllipse(head, 1.3, 1.3);
    }
}

QPainterPath confettiPiece(Prng& random)
{
    // Pieces lie around the origin because the caller turns and squashes them about it.
    QPainterPath piece;
    if (random.uniform() < 0.7) {
        piece.addRect(QRectF(-2.2, -1.1, 4.4, 2.2));
    } else {
        // A curl of streamer.
        piece.moveTo(-4, 0);
        piece.cubicTo(-2, -2.5, 2, 2.5, 4, 0);
        piece.lineTo(4, 1.3);
        // The lower edge is the upper curve moved down 1.3 and traced backwards, which keeps the
        // ribbon's thickness even.
        piece.cubicTo(2, 3.8, -2, -1.2, -4, 1.3);
        piece.closeSubpath();
    }
    return piece;
}

} // namespace

void paintFireworks(QImage& canvas)
{
    const Burst bursts[] = {
        {{96, 62}, 40, {255, 200, 80}},   {{262, 44}, 32, {255, 90, 120}},  {{430, 84}, 44, {110, 210, 255}},
        {{330, 136}, 24, {150, 255, 140}}, {{168, 118}, 20, {230, 130, 255}}, {{482, 24}, 18, {255, 170, 80}},
    };
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    // Adds the colours to the sky instead of covering it, so overlapping glows brighten like
    // light.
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
    // Scales with the area to keep the density the same: 506 by 468 gives 263 pieces, 350 by 468
    // gives 182.
    const int pieces = canvas.width() * canvas.height() / 900;
    for (int i = 0; i < pieces; ++i) {
        const QPointF at(random.range(0, canvas.width()), random.range(0, canvas.height()));
        const Rgb colour = colours[random.next() % 6];
        const double angle = random.range(0, 180);
        const double tilt = random.range(0.25, 1.0); // turned away: thinner and darker
        const QPainterPath piece = confettiPiece(random);
        painter.save();
        // These act on the piece in reverse order: squash, turn, then move. Save and restore keep
        // one piece's transform from adding to the next.
        painter.translate(at);
        painter.rotate(angle);
        painter.scale(1.0, tilt);
        painter.setBrush(toQColor(colour * float(0.65 + 0.35 * tilt)));
        painter.drawPath(piece);
        painter.restore();
    }
}
