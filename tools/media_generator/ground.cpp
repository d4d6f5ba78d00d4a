/*
 * Paints the desert floor and what lies on it. The floor is coloured pixel by pixel: a position is
 * mapped to perspective coordinates, noise there picks gravel, sand and ripples, and the result is
 * lit and hazed. Stones and shrubs are scattered, sorted by depth and drawn on a separate layer,
 * which gets a grain before it is laid over the canvas. Positions and noise follow scene
 * coordinates, not the canvas width, so a narrower canvas shows the same land cut off.
 */
#include "ground.h"

#include "desert_geometry.h"
#include "layer.h"
#include "noise.h"
#include "prng.h"
#include "rock_shading.h"

#include <QPainter>
#include <QPainterPath>
#include <QLinearGradient>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr std::uint32_t kGroundSeed = 404;
constexpr std::uint64_t kStoneSeed = 505;
constexpr std::uint64_t kShrubSeed = 606;

// Ground coordinates seen in perspective: far texture is squeezed towards
// the horizon.
struct GroundPoint {
    float across, along, nearness;
};

GroundPoint onGround(float x, float y)
{
    // The floor starts two rows above the horizon, where this is exactly 1; the lower limit keeps
    // the divisor positive. One pixel sideways spans 13.3 units at the horizon, where below is 3,
    // and about 0.26 in the bottom row.
    const float below = std::max(1.f, y - desert::kHorizonY + 3.f);
    return {(x - desert::kSceneWidth / 2.f) / below * 40.f, 2400.f / below,
            clamp01((y - desert::kHorizonY) / (desert::kSceneHeight - desert::kHorizonY))};
}

Rgb groundColour(float x, float y, const ScenePalette& palette)
{
    const GroundPoint p = onGround(x, y);
    const float patches = float(fractalNoise(p.across / 9.0, p.along / 5.0, kGroundSeed, 4));
    const float gravel = float(fractalNoise(p.across / 3.0, p.along / 3.0, kGroundSeed + 1, 3));
    const float ripples = float(fractalNoise(p.across / 60.0, p.along / 6.0, kGroundSeed + 2, 2));

    Rgb albedo = mix(palette.groundFar, palette.groundNear, std::pow(p.nearness, 0.6f));
    // Darker gravel flats between paler drifts of sand.
    albedo = mix(albedo, Rgb{146, 104, 74}, smoothstep(-0.1f, 0.5f, patches) * 0.5f);
    // One noise value drives both tints: high values bring gravel and low ones sand, and the two
    // overlap just between -0.1 and 0.
    albedo = mix(albedo, Rgb{222, 196, 156}, smoothstep(0.f, -0.5f, patches) * 0.35f);
    albedo = albedo * (1.f + 0.1f * gravel);

    // Pebbles: single darker or lighter pixels, denser in the foreground.
    const float grain = float(latticeHash(int(x), int(y), kGroundSeed + 3));
    // A second hash keeps the tone independent of the choice below; reusing grain would give the
    // dark pebbles nearly one tone.
    const float tone = float(latticeHash(int(x), int(y), kGroundSeed + 4));
    // At nearness 1, grain above 0.94 darkens and below 0.04 lightens; at 0.5 the limits tighten
    // to 0.97 and 0.02.
    if (grain > 1.f - 0.06f * p.nearness)
        albedo = albedo * (0.62f + 0.25f * tone);
    else if (grain < 0.04f * p.nearness)
        albedo = albedo * (1.08f + 0.12f * tone);

    const Rgb lit = litSurface(albedo, 0.25f * ripples, -0.85f, 0.45f, palette);
    // Haze fades fast: 0.5 at the horizon, below 0.01 halfway down.
    return hazed(lit, 0.5f * std::pow(1.f - p.nearness, 6.f), palette);
}

QPainterPath stoneShape(QPointF centre, float radius, Prng& random)
{
    QPainterPath path;
    const int corners = 7;
    for (int i = 0; i <= corners; ++i) {
        const double angle = 2.0 * M_PI * (i % corners) / corners;
        const double r = radius * random.range(0.7, 1.1);
        // Flat stones lying on the ground: short from above, flatter beneath.
        const double squash = std::sin(angle) > 0 ? 0.3 : 0.55;
        // Y grows downwards, so a positive sine means the underside.
        const QPointF point(centre.x() + r * std::cos(angle), centre.y() + r * squash * std::sin(angle));
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    // Rounded corners: weathered stones.
    QPainterPathStroker rounder;
    rounder.setWidth(radius * 0.3);
    rounder.setJoinStyle(Qt::RoundJoin);
    // The stroke pushes the outline out by 0.15 of the radius, and simplifying merges the overlap
    // into one shape.
    return path.united(rounder.createStroke(path)).simplified();
}

void paintStone(QPainter& painter, QPointF centre, float radius, Prng& random, const ScenePalette& palette)
{
    const QPainterPath shape = stoneShape(centre, radius, random);
    const Rgb tones[] = {{158, 116, 84}, {132, 98, 78}, {176, 132, 96}, {116, 92, 80}, {160, 100, 70}};
    const Rgb albedo = tones[random.next() % 5] * float(random.range(0.9, 1.08));

    // A contact shadow on the ground, thrown away from the light.
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(palette.shadow * 0.4f, 0.5f));
    // The minus sends the shadow to the side opposite lightX. It is drawn before the body, which
    // then covers most of it.
    painter.drawPath(shape.translated(-palette.lightX * radius * 0.5, radius * 0.18));

    const QRectF box = shape.boundingRect();
    QLinearGradient body(box.topLeft(), box.bottomRight());
    // The three stops are lit as surfaces turning from facing the light, through upwards, to
    // facing away, which makes a flat shape look round.
    body.setColorAt(0.0, toQColor(litSurface(albedo, palette.lightX, palette.lightY, palette.lightZ, palette)));
    body.setColorAt(0.45, toQColor(litSurface(albedo, 0.f, -0.6f, 0.8f, palette)));
    body.setColorAt(1.0, toQColor(litSurface(albedo * 0.75f, -palette.lightX, 0.4f, 0.3f, palette)));
    painter.setBrush(body);
    painter.drawPath(shape);
}

void paintShrub(QPainter& painter, QPointF root, float size, Prng& random, const ScenePalette& palette)
{
    // Twigs fanning out of the root, with small dusty leaves.
    const Rgb twig = litSurface({92, 70, 52}, 0.f, -0.3f, 1.f, palette);
    const Rgb leafTones[] = {{126, 116, 82}, {108, 100, 74}, {142, 128, 92}};
    painter.setBrush(Qt::NoBrush);
    for (int i = 0; i < 9; ++i) {
        // Minus a quarter turn is straight up; twigs lean up to 1.2 radians to either side.
        const double angle = -M_PI / 2 + random.range(-1.2, 1.2);
        const double length = size * random.range(0.5, 1.0);
        const QPointF tip = root + QPointF(std::cos(angle) * length, std::sin(angle) * length * 0.8);
        // Set again for each twig, because the leaves switch the pen off. The minimum of 0.6 keeps
        // twigs of small shrubs visible.
        painter.setPen(QPen(toQColor(twig), std::max(0.6, size / 16.0), Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(root, tip);
        for (int j = 0; j < 2; ++j) {
            const QPointF leaf = root + (tip - root) * random.range(0.4, 1.0) +
                                 QPointF(random.signedUnit() * size * 0.12, random.signedUnit() * size * 0.1);
            const Rgb tone = leafTones[random.next() % 3];
            const float light = 0.8f + 0.4f * float(random.uniform());
            painter.setPen(Qt::NoPen);
            painter.setBrush(toQColor(litSurface(tone * light, 0.f, -0.5f, 1.f, palette)));
            painter.drawEllipse(leaf, size * 0.09, size * 0.07);
        }
    }
}

// Smooth gradients look like plastic: rock has a grain.
void addGrain(QImage& layer)
{
    for (int y = 0; y < layer.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(layer.scanLine(y));
        for (int x = 0; x < layer.width(); ++x) {
            if (qAlpha(line[x]) == 0)
                continue;
            const float k = 1.f + 0.16f * float(fractalNoise(x / 1.3, y / 1.3, kGroundSeed + 5, 2));
            // Capped at alpha because a premultiplied channel may not exceed it: 120 at alpha 128
            // with k 1.08 rounds to 130 and is held at 128.
            const auto scaled = [&](int channel) { return std::min(qAlpha(line[x]), int(std::lround(channel * k))); };
            line[x] = qRgba(scaled(qRed(line[x])), scaled(qGreen(line[x])), scaled(qBlue(line[x])), qAlpha(line[x]));
        }
    }
}

} // namespace

void paintGround(QImage& canvas, const ScenePalette& palette)
{
    for (int y = int(desert::kHorizonY) - 2; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            // Row 316 gets no ground and row 319 is solid, which softens the horizon and hides the
            // foot of the distant ridge.
            const float edge = smoothstep(desert::kHorizonY - 2.f, desert::kHorizonY + 1.f, float(y));
            blendOver(canvas, x, y, groundColour(float(x), float(y), palette), edge);
        }
}

void paintStonesAndShrubs(QImage& canvas, const ScenePalette& palette)
{
    struct Placement {
        QPointF at;
        float size;
        bool shrub;
        std::uint64_t seed;
    };
    const float depth = desert::kSceneHeight - desert::kHorizonY;
    std::vector<Placement> items;

    Prng stones(kStoneSeed);
    for (int i = 0; i < 90; ++i) {
        // More stones near the viewer, where the ground takes more rows.
        const float nearness = float(std::pow(stones.uniform(), 0.7));
        const float y = desert::kHorizonY + 4.f + nearness * (depth - 4.f);
        // Reaches 10 pixels past both sides, so stones can be cut by the picture's edge.
        const float x = float(stones.range(-10, desert::kSceneWidth + 10));
        // Gives radii of 0.4 to 1.2 at the far end and 4.4 to 13.2 at the front.
        const float radius = (1.f + nearness * 10.f) * float(stones.range(0.4, 1.2));
        // A seed of its own keeps a stone's details the same wherever sorting puts it.
        items.push_back({QPointF(x, y), radius, false, stones.next()});
    }
    // A separate stream, so changing the number of stones leaves the shrubs where they are.
    Prng shrubs(kShrubSeed);
    for (int i = 0; i < 14; ++i) {
        const float nearness = float(shrubs.range(0.1, 1.0));
        const float y = desert::kHorizonY + 6.f + nearness * (depth - 6.f);
        const float x = float(shrubs.range(0, desert::kSceneWidth));
        items.push_back({QPointF(x, y), 6.f + 22.f * nearness, true, shrubs.next()});
    }
    // Far things first, so near ones cover them.
    std::stable_sort(items.begin(), items.end(),
                     [](const Placement& a, const Placement& b) { return a.at.y() < b.at.y(); });

    QImage scatter = transparentLayer(canvas.size());
    {
        QPainter painter(&scatter);
        painter.setRenderHint(QPainter::Antialiasing);
        for (const Placement& item : items) {
            Prng detail(item.seed);
            if (item.shrub)
                paintShrub(painter, item.at, item.size, detail, palette);
            else
                paintStone(painter, item.at, item.size, detail, palette);
        }
    }
    // The painter has ended by now, so the pixels can be edited directly. Working on a separate
    // layer keeps this grain off the ground.
    addGrain(scatter);
    QPainter(&canvas).drawImage(0, 0, scatter);
}
