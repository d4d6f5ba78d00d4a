/*
 * Draws lettering in glossy gold and cuts it out as an opaque sprite with its mask. A text outline
 * is turned into a distance field at three times the final size; shadow, rim and face are all read
 * from that one field as bands of distance, and the layer is then scaled down. The wider banner
 * gets its glints after the scaling but before the cut, so they count as part of the object in the
 * mask too.
 */
#include "banners.h"

#include "shape_field.h"
#include "fonts.h"
#include "layer.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

constexpr int kSupersample = 3;
constexpr int kBannerHeight = 91;
constexpr float kEmbolden = 2.6f;   // rounds and fattens the letters
constexpr float kRimWidth = 2.2f;   // dark edge around the gold
constexpr float kBevelWidth = 5.f;
constexpr float kShadowX = 3.f, kShadowY = 4.f;

// The ramp colour comes through unchanged at shade 0.55, darker below and brighter above. Gloss
// starts past 0.62 and grows with the square: shade 0.81 gives 0.25, a 20% mix towards cream.
Rgb goldFace(float down, float shade)
{
    static const Rgb gold[] = {{238, 200, 92}, {214, 162, 46}, {178, 122, 20}, {150, 98, 14}, {112, 70, 10}};
    const Rgb base = ramp(gold, down);
    const Rgb lit = base * (0.45f + 1.0f * shade);
    const float gloss = std::pow(std::clamp((shade - 0.62f) / 0.38f, 0.f, 1.f), 2.f);
    return mix(lit, Rgb{255, 246, 206}, 0.8f * gloss);
}

// A four-pointed twinkle: a glint on polished gold.
void paintSparkle(QImage& layer, QPointF centre, double size)
{
    QPainter painter(&layer);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath star;
    star.moveTo(centre.x(), centre.y() - size);
    // A control point at the centre pulls each side inwards, which gives the star its thin,
    // concave arms.
    star.quadTo(centre, QPointF(centre.x() + size, centre.y()));
    star.quadTo(centre, QPointF(centre.x(), centre.y() + size));
    star.quadTo(centre, QPointF(centre.x() - size, centre.y()));
    star.quadTo(centre, QPointF(centre.x(), centre.y() - size));
    QRadialGradient glow(centre, size);
    glow.setColorAt(0.0, QColor(255, 254, 240));
    glow.setColorAt(0.5, QColor(255, 240, 170, 230));
    glow.setColorAt(1.0, QColor(255, 210, 90, 120));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawPath(star);
}

// Chunky rounded gold capitals with a dark rim and a dark drop shadow.
QImage goldLettering(const QString& text, QSize size)
{
    // Leaves room for the fattening and the rim, which grow past the outline; the shadow's offset
    // comes off the right and bottom. At 345 by 91 the text box is 330.4 by 75.4.
    const float margin = kEmbolden + kRimWidth + 1.f;
    const QRectF box(margin, margin, size.width() - 2 * margin - kShadowX, size.height() - 2 * margin - kShadowY);
    const QPainterPath letters = textOutline(text, requireFont("DejaVu Sans", true), box);
    const ShapeField shape(letters, size, kSupersample);
    const float top = float(box.top()), boxHeight = float(box.height());

    QImage layer = transparentLayer(size * kSupersample);
    const int shadowDx = int(kShadowX * kSupersample), shadowDy = int(kShadowY * kSupersample);
    for (int y = 0; y < shape.height(); ++y)
        for (int x = 0; x < shape.width(); ++x) {
            const float d = shape.distance(x, y);
            const float shadowDistance = shape.distance(x - shadowDx, y - shadowDy);
            // The shadow's soft edge is 2.4 wide and centred on the rim's outer edge at 4.8: full
            // up to 3.6, gone at 6.0.
            const float shadow = std::clamp((kEmbolden + kRimWidth + 1.2f - shadowDistance) / 2.4f, 0.f, 1.f);
            blendOver(layer, x, y, Rgb{46, 32, 20}, 0.8f * shadow);

            const float rim = insideOf(d, kEmbolden + kRimWidth);
            blendOver(layer, x, y, Rgb{70, 40, 8}, rim);

            const float face = insideOf(d, kEmbolden);
            if (face > 0.f) {
                auto bevel = [](float distance) { return roundedBevel(kEmbolden - distance, kBevelWidth); };
                const float shade = shape.light(x, y, bevel, -0.8f, -1.0f);
                // The fattened face reaches past the text box, so this can leave 0..1; ramp()
                // clamps it.
                const float down = (float(y) / kSupersample - top) / boxHeight;
                blendOver(layer, x, y, goldFace(down, shade), face);
            }
        }
    return downsampled(layer, kSupersample);
}

// The banner slides down over the sky: its soft edge is blended towards it.
constexpr Rgb kDaySky{132, 166, 208};
constexpr Rgb kSunriseSky{214, 138, 128};

} // namespace

SpriteAndMask drawClearBanner() { return cutOutSprite(goldLettering("CLEAR!!", QSize(345, kBannerHeight)), kDaySky); }

SpriteAndMask drawFinalClearBanner()
{
    QImage layer = goldLettering("ALL CLEAR!!", QSize(465, kBannerHeight));
    for (const QPointF& glint : {QPointF(30, 22), QPointF(150, 30), QPointF(262, 20), QPointF(372, 66), QPointF(444, 24)})
        paintSparkle(layer, glint, 9.0);
    return cutOutSprite(layer, kSunriseSky);
}
