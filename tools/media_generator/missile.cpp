/*
 * Paints a nose-down missile on a small transparent layer and cuts it out as a sprite with its
 * mask. The parts go on from back to front: flames, then fins, then the body with its bands,
 * centre fin and nozzle, so later parts hide the joins of earlier ones. All are placed from the
 * shared axis and body heights, with y growing downwards, so the flames rise towards y 0.
 */
#include "missile.h"

#include "layer.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr QSize kSize(58, 100);
// Half the width of 58. The fins reach 26 to each side, x 3 to 55, which leaves 3 pixels free.
constexpr double kAxis = 29.0;
constexpr double kBodyHalf = 10.0;
constexpr double kBodyTop = 32.0, kBodyBottom = 76.0, kNoseTip = 98.0;
const QColor kOutline(10, 38, 42);

// Across a cylinder lit from the left: dark rim, bright streak, dark rim.
QLinearGradient tealMetal(double left, double right)
{
    // Both ends share y 0, so the colour varies only across the body.
    QLinearGradient metal(left, 0, right, 0);
    metal.setColorAt(0.00, QColor(14, 58, 62));
    metal.setColorAt(0.16, QColor(38, 128, 130));
    metal.setColorAt(0.32, QColor(156, 224, 216));
    metal.setColorAt(0.44, QColor(92, 184, 182));
    metal.setColorAt(0.75, QColor(30, 108, 112));
    metal.setColorAt(1.00, QColor(10, 42, 48));
    return metal;
}

QPainterPath flameTongue(double baseHalf, double tipY, double sway)
{
    // At y 29, between the nozzle's top at 28 and the body's at 32, so the nozzle hides the middle
    // of the flat base.
    const double base = kBodyTop - 3.0;
    QPainterPath tongue;
    tongue.moveTo(kAxis - baseHalf, base);
    // The tip and the control points near it move by `sway`, while the base stays put and the
    // tongue leans.
    tongue.cubicTo(kAxis - baseHalf * 1.3, base - 10, kAxis - baseHalf * 0.3 + sway, tipY + 8, kAxis + sway, tipY);
    tongue.cubicTo(kAxis + baseHalf * 0.3 + sway, tipY + 8, kAxis + baseHalf * 1.3, base - 10, kAxis + baseHalf, base);
    tongue.closeSubpath();
    return tongue;
}

void paintFlames(QPainter& painter)
{
    // A faint heat haze, then orange, yellow and the pale core.
    painter.setPen(Qt::NoPen);
    struct Layer {
        double half, tip, sway;
        QColor inner, outer;
    };
    // Widest first: each narrower tongue is painted over the last, from half widths of 14 down to
    // 5.
    const Layer layers[] = {
        {14.0, 0.0, -1.0, QColor(255, 140, 40, 110), QColor(230, 80, 20, 60)},
        {12.0, 1.0, -2.0, QColor(255, 150, 40), QColor(232, 70, 16)},
        {9.0, 6.0, 2.0, QColor(255, 232, 90), QColor(255, 160, 36)},
        {5.0, 14.0, 0.0, QColor(255, 252, 226), QColor(255, 226, 110)},
    };
    for (const Layer& layer : layers) {
        // Runs from the body up to the tongue's own tip, so `inner` lies at the base and `outer`
        // at the tip.
        QLinearGradient fire(0, kBodyTop, 0, layer.tip);
        fire.setColorAt(0.0, layer.inner);
        fire.setColorAt(1.0, layer.outer);
        painter.setBrush(fire);
        painter.drawPath(flameTongue(layer.half, layer.tip, layer.sway));
    }
}

QPainterPath fin(double side)
{
    QPainterPath path;
    // `side` is -1 or 1 and mirrors the fin. Its root sits 1 pixel inside the body's edge, and the
    // body, painted later, covers the join.
    path.moveTo(kAxis + side * (kBodyHalf - 1), kBodyTop + 22);
    path.lineTo(kAxis + side * (kBodyHalf - 1), kBodyTop + 2);
    path.lineTo(kAxis + side * 25, kBodyTop - 5);
    path.lineTo(kAxis + side * 26, kBodyTop + 2);
    path.closeSubpath();
    return path;
}

void paintFins(QPainter& painter)
{
    painter.setPen(QPen(kOutline, 1.0));
    for (double side : {-1.0, 1.0}) {
        QLinearGradient metal(kAxis, kBodyTop - 5, kAxis + side * 26, kBodyTop + 20);
        // The left fin is the lighter one, to agree with the body's bright streak left of centre.
        metal.setColorAt(0.0, side < 0 ? QColor(70, 170, 168) : QColor(30, 104, 108));
        metal.setColorAt(1.0, side < 0 ? QColor(28, 100, 104) : QColor(12, 50, 56));
        painter.setBrush(metal);
        painter.drawPath(fin(side));
    }
}

void paintBody(QPainter& painter)
{
    QPainterPath body;
    body.moveTo(kAxis - kBodyHalf, kBodyTop);
    body.lineTo(kAxis + kBodyHalf, kBodyTop);
    body.lineTo(kAxis + kBodyHalf, kBodyBottom);
    // An ogive nose, pointing down.
    body.cubicTo(kAxis + kBodyHalf, kBodyBottom + 12, kAxis + 3, kNoseTip - 3, kAxis, kNoseTip);
    body.cubicTo(kAxis - 3, kNoseTip - 3, kAxis - kBodyHalf, kBodyBottom + 12, kAxis - kBodyHalf, kBodyBottom);
    body.closeSubpath();
    painter.setPen(QPen(kOutline, 1.0));
    painter.setBrush(tealMetal(kAxis - kBodyHalf, kAxis + kBodyHalf));
    painter.drawPath(body);

    // Seams and a warning band; the nose cap is darker.
    painter.save();
    // Trims the full-width bands to the body, including the curve of the nose.
    painter.setClipPath(body);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(8, 30, 34, 150));
    painter.drawRect(QRectF(0, kBodyTop + 11, kSize.width(), 3));
    painter.setBrush(QColor(250, 200, 60, 190));
    painter.drawRect(QRectF(0, kBodyBottom - 6, kSize.width(), 3));
    painter.setBrush(QColor(6, 26, 30, 120));
    painter.drawRect(QRectF(0, kNoseTip - 9, kSize.width(), 9));
    painter.setPen(QPen(QColor(8, 36, 40, 120), 0.8));
    painter.drawLine(QPointF(0, kBodyTop + 28), QPointF(kSize.width(), kBodyTop + 28));
    // Drops the clip; it would cut off the centre fin and nozzle where they rise above the body's
    // top at 32, to 26 and 28.
    painter.restore();

    // The centre fin, seen edge on.
    QLinearGradient edge(kAxis - 2, 0, kAxis + 2, 0);
    edge.setColorAt(0, QColor(120, 210, 204));
    edge.setColorAt(1, QColor(20, 80, 86));
    painter.setPen(QPen(kOutline, 0.8));
    painter.setBrush(edge);
    painter.drawRect(QRectF(kAxis - 1.8, kBodyTop - 6, 3.6, 26));

    // Nozzle.
    QLinearGradient nozzleMetal(kAxis - 7, 0, kAxis + 7, 0);
    nozzleMetal.setColorAt(0, QColor(50, 56, 60));
    nozzleMetal.setColorAt(0.35, QColor(140, 150, 154));
    nozzleMetal.setColorAt(1, QColor(30, 34, 38));
    QPainterPath nozzle;
    nozzle.moveTo(kAxis - 6, kBodyTop);
    nozzle.lineTo(kAxis - 8, kBodyTop - 4);
    nozzle.lineTo(kAxis + 8, kBodyTop - 4);
    nozzle.lineTo(kAxis + 6, kBodyTop);
    nozzle.closeSubpath();
    painter.setPen(QPen(kOutline, 0.8));
    painter.setBrush(nozzleMetal);
    painter.drawPath(nozzle);
}

// The missile falls through the sky: its soft edge is blended towards it.
constexpr Rgb kSky{132, 166, 208};

} // namespace

SpriteAndMask drawMissile()
{
    QImage layer = transparentLayer(kSize);
    {
        // The inner scope ends the painter before cutOutSprite reads the layer.
        QPainter painter(&layer);
        painter.setRenderHint(QPainter::Antialiasing);
        paintFlames(painter);
        paintFins(painter);
        paintBody(painter);
    }
    return cutOutSprite(layer, kSky);
}
