/*
 * Paints a seated ape from fixed shapes in a 178 by 178 frame, back to front: body, legs, arms,
 * then the head over them all. Parts that come in pairs are placed around the axis x = 89, with
 * side = -1 for the left of the picture and 1 for the right. Most parts go through the same steps:
 * build a path, fill and ink it with a gradient lit from the upper left, and comb fur strokes over
 * it where it is furry. The finished layer is flattened onto a white colour key.
 */
#include "character.h"

#include "cutout.h"
#include "layer.h"
#include "prng.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace {

constexpr QSize kSize(178, 178);
// Each furry part adds its own offset from 1 to 6, so no two parts share a stroke pattern and
// changing one leaves the others as they are.
constexpr std::uint64_t kFurSeed = 21;

const QColor kInk(22, 12, 10);
const QColor kFurLight(176, 112, 62);
const QColor kFur(132, 78, 40);
const QColor kFurDark(78, 42, 20);
const QColor kSkinLight(252, 200, 184);
const QColor kSkin(238, 164, 150);
const QColor kSkinDark(204, 120, 112);
const QColor kTooth(241, 241, 241);

constexpr double kOutlineWidth = 3.0;
constexpr double kDetailWidth = 2.0;

// Light from the upper left, as on the playfield.
QRadialGradient litFrom(QPointF centre, double radius, QColor light, QColor base, QColor dark)
{
    // The gradient's centre moves up and left by about 0.53 of the radius, so the far edge of a
    // round shape lies 1.53 radii away. That is beyond the gradient's 1.45, and the lower right
    // rim gets the full dark colour.
    QRadialGradient gradient(centre + QPointF(-radius * 0.35, -radius * 0.4), radius * 1.45);
    gradient.setColorAt(0.0, light);
    gradient.setColorAt(0.5, base);
    gradient.setColorAt(1.0, dark);
    return gradient;
}

// The pen is centred on the path, so half the ink falls outside the shape: a 3-pixel outline adds
// 1.5 pixels all round. Pen and brush stay set on the painter afterwards.
void fillInked(QPainter& painter, const QPainterPath& shape, const QBrush& brush, double ink = kOutlineWidth)
{
    painter.setPen(QPen(kInk, ink, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(brush);
    painter.drawPath(shape);
}

QPainterPath ellipse(QPointF centre, double rx, double ry, double degrees = 0)
{
    QPainterPath path;
    path.addEllipse(QPointF(0, 0), rx, ry);
    QTransform place;
    // The later call acts first on the points: the ellipse is turned about its own centre and then
    // moved into place. With y pointing down, positive degrees turn clockwise.
    place.translate(centre.x(), centre.y());
    place.rotate(degrees);
    return place.map(path);
}

// Short strokes inside a fur shape, combed along `flow` degrees.
void combFur(QPainter& painter, const QPainterPath& shape, double flow, int strokes, std::uint64_t seed)
{
    Prng random(seed);
    // Strokes start anywhere in the bounding box and the clip hides what falls outside the shape,
    // so fewer than `strokes` show on a round part.
    const QRectF box = shape.boundingRect();
    painter.save();
    painter.setClipPath(shape);
    for (int i = 0; i < strokes; ++i) {
        const QPointF at(random.range(box.left(), box.right()), random.range(box.top(), box.bottom()));
        // Each stroke strays up to 25 degrees from the flow. As y points down, 90 combs straight
        // down and 0 to the right.
        const double angle = (flow + random.range(-25, 25)) * M_PI / 180.0;
        const double length = random.range(3.5, 7.0);
        const QPointF tip = at + QPointF(std::cos(angle) * length, std::sin(angle) * length);
        const bool highlight = random.uniform() < 0.35;
        painter.setPen(QPen(highlight ? QColor(200, 140, 86, 90) : QColor(60, 30, 14, 80), 1.0, Qt::SolidLine,
                            Qt::RoundCap));
        painter.drawLine(at, tip);
    }
    // Removes the clip as well as the pen; without this the next part would be cut to this shape.
    painter.restore();
}

void paintLegsAndFeet(QPainter& painter)
{
    for (double side : {-1.0, 1.0}) {
        const QPointF knee(89 + side * 42, 148);
        const QPainterPath thigh = ellipse(knee, 27, 20, side * 18);
        fillInked(painter, thigh, litFrom(knee, 27, kFurLight, kFur, kFurDark));
        // A flow of 60 degrees on the left and 120 on the right combs both thighs down and
        // inwards.
        combFur(painter, thigh, 90 + side * 30, 30, kFurSeed + (side < 0 ? 1 : 2));

        // Soles turned to the viewer, toes on top.
        const QPointF sole(89 + side * 58, 163);
        fillInked(painter, ellipse(sole, 15, 11, side * -20), litFrom(sole, 15, kSkinLight, kSkin, kSkinDark));
        for (int toe = 0; toe < 4; ++toe) {
            // The toes form a shallow arch: the outer two sit 6.6 above the sole's centre, the
            // middle two 8.2. On the right foot their x runs 138, 143.5, 149, 154.5, and the left
            // foot mirrors it.
            const QPointF at = sole + QPointF(side * (-9 + toe * 5.5), -9 + std::abs(toe - 1.5) * 1.6);
            fillInked(painter, ellipse(at, 3.6, 3.2), QBrush(kSkin), kDetailWidth);
        }
    }
}

void paintBody(QPainter& painter)
{
    QPainterPath torso;
    // Starts at the middle of the neck and runs round clockwise, with control points mirrored
    // about x = 89. The top, from y = 92, ends up behind the head, which reaches down to 114.
    torso.moveTo(89, 92);
    torso.cubicTo(132, 92, 140, 128, 132, 150);
    torso.cubicTo(124, 168, 54, 168, 46, 150);
    torso.cubicTo(38, 128, 46, 92, 89, 92);
    fillInked(painter, torso, litFrom(QPointF(89, 128), 48, kFurLight, kFur, kFurDark));
    combFur(painter, torso, 100, 70, kFurSeed + 3);

    // Goes on after the combing, so the belly covers the strokes and stays smooth.
    const QPainterPath belly = ellipse(QPointF(89, 136), 27, 23);
    QRadialGradient tan(QPointF(82, 128), 34);
    tan.setColorAt(0, QColor(232, 190, 146));
    tan.setColorAt(1, QColor(190, 136, 96));
    fillInked(painter, belly, tan, kDetailWidth);
}

void paintArms(QPainter& painter)
{
    for (double side : {-1.0, 1.0}) {
        QPainterPath arm;
        arm.moveTo(89 + side * 36, 104);
        arm.cubicTo(89 + side * 58, 108, 89 + side * 60, 130, 89 + side * 52, 144);
        arm.lineTo(89 + side * 36, 140);
        arm.cubicTo(89 + side * 42, 128, 89 + side * 38, 118, 89 + side * 28, 112);
        arm.closeSubpath();
        fillInked(painter, arm, litFrom(QPointF(89 + side * 46, 124), 22, kFurLight, kFur, kFurDark));
        combFur(painter, arm, 100, 22, kFurSeed + (side < 0 ? 4 : 5));

        // A hand resting on the knee, fingers curled over it.
        const QPointF hand(89 + side * 45, 146);
        fillInked(painter, ellipse(hand, 12, 9, side * 10), litFrom(hand, 12, kSkinLight, kSkin, kSkinDark));
        painter.setPen(QPen(kInk, 1.4, Qt::SolidLine, Qt::RoundCap));
        for (int finger = 0; finger < 3; ++finger) {
            const double x = hand.x() + side * (-4 + finger * 4.5);
            painter.drawLine(QPointF(x, hand.y() + 2), QPointF(x + side * 0.5, hand.y() + 8));
        }
    }
}

void paintEars(QPainter& painter)
{
    for (double side : {-1.0, 1.0}) {
        // An ear spans 15 to each side of this point and the head's edge is 52 from the axis, so
        // the inner 10 pixels slip behind the head. That is why the ears are painted before the
        // fur.
        const QPointF ear(89 + side * 57, 66);
        fillInked(painter, ellipse(ear, 15, 17), litFrom(ear, 16, kFurLight, kFur, kFurDark));
        fillInked(painter, ellipse(ear + QPointF(side * 1.5, 1), 8.5, 10.5),
                  litFrom(ear, 10, kSkinLight, kSkin, kSkinDark), kDetailWidth);
    }
}

QPainterPath headFur()
{
    // A round head with three tufts standing up.
    QPainterPath head = ellipse(QPointF(89, 64), 52, 50);
    QPainterPath tufts;
    tufts.moveTo(66, 22);
    tufts.quadTo(70, 2, 82, 16);
    tufts.quadTo(88, -2, 96, 16);
    tufts.quadTo(110, 4, 112, 24);
    tufts.closeSubpath();
    // One united path gives one outline, with no ink line between head and tufts. The tufts' base
    // and the two dips at y = 16 lie just inside the head's ellipse, so the tufts rise from it
    // separately and without gaps.
    return head.united(tufts);
}

QPainterPath faceShape()
{
    // Two rounded eye patches over a wide muzzle.
    QPainterPath face = ellipse(QPointF(70, 54), 22, 20).united(ellipse(QPointF(108, 54), 22, 20));
    return face.united(ellipse(QPointF(89, 84), 44, 28));
}

void paintBrows(QPainter& painter)
{
    // Heavy brows, pushed up a little by the grin: a cheeky squint.
    for (double side : {-1.0, 1.0}) {
        QPainterPath brow;
        brow.moveTo(89 + side * 4, 43);
        brow.cubicTo(89 + side * 14, 33, 89 + side * 34, 31, 89 + side * 44, 40);
        brow.cubicTo(89 + side * 36, 38, 89 + side * 16, 40, 89 + side * 6, 48);
        brow.closeSubpath();
        fillInked(painter, brow, litFrom(QPointF(89 + side * 24, 40), 18, kFurLight, kFur, kFurDark), kDetailWidth);
    }
}

void paintEyes(QPainter& painter)
{
    for (double side : {-1.0, 1.0}) {
        // Only the position depends on the side. The eye itself is repeated, not mirrored, so the
        // glint sits at the upper left in both.
        const double cx = 89 + side * 19;
        // A narrowed almond: the lower lid pushed up by the grin.
        QPainterPath eye;
        eye.moveTo(cx - 11, 56);
        eye.cubicTo(cx - 6, 49, cx + 6, 49, cx + 11, 55);
        eye.cubicTo(cx + 6, 59, cx - 6, 60, cx - 11, 56);
        eye.closeSubpath();
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(240, 232, 214));
        painter.drawPath(eye);

        painter.save();
        // The iris spans y = 49 to 60, taller than the opening between the lids; the clip trims it
        // so that it looks half covered.
        painter.setClipPath(eye);
        painter.setBrush(QColor(86, 46, 22));
        painter.drawEllipse(QPointF(cx, 54.5), 5.5, 5.5);
        painter.setBrush(QColor(14, 8, 6));
        painter.drawEllipse(QPointF(cx, 54.5), 3, 3);
        painter.setBrush(QColor(250, 248, 240));
        painter.drawEllipse(QPointF(cx - 1.8, 52.8), 1.3, 1.3);
        // The clip has to go before the lids are drawn, since they run a little past the corners
        // of the eye.
        painter.restore();

        // Bold upper lid, thin lower lid.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(kInk, 2.6, Qt::SolidLine, Qt::RoundCap));
        QPainterPath lid;
        lid.moveTo(cx - 12, 57);
        lid.cubicTo(cx - 6, 48.5, cx + 6, 48.5, cx + 12, 55);
        painter.drawPath(lid);
        painter.setPen(QPen(kInk, 1.2, Qt::SolidLine, Qt::RoundCap));
        QPainterPath lower;
        lower.moveTo(cx - 10, 57);
        lower.cubicTo(cx - 5, 60, cx + 5, 59, cx + 10, 56);
        painter.drawPath(lower);
    }
}

void paintNose(QPainter& painter)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(214, 130, 120));
    painter.drawEllipse(QPointF(89, 70), 9, 5.5);
    painter.setBrush(kInk);
    for (double side : {-1.0, 1.0})
        painter.drawPath(ellipse(QPointF(89 + side * 4.2, 71), 2.4, 1.7, side * 25));
}

QPainterPath grinShape()
{
    QPainterPath mouth;
    mouth.moveTo(50, 78);
    mouth.cubicTo(68, 86, 110, 86, 128, 78);
    mouth.cubicTo(124, 104, 108, 114, 89, 114);
    mouth.cubicTo(70, 114, 54, 104, 50, 78);
    mouth.closeSubpath();
    return mouth;
}

void paintTeethRow(QPainter& painter, double top, double bottom, int count, double left, double right, bool upper)
{
    const double width = (right - left) / count;
    for (int i = 0; i < count; ++i) {
        const double x = left + i * width;
        // Big square teeth, their free ends rounded.
        QPainterPath tooth;
        // Each tooth is 4 pixels longer than its row at the gum end. The clip to the mouth set by
        // the caller hides that part and its rounded corners, so just the free end looks round.
        // Eight teeth from 54 to 124 are 8.75 apart and 7.95 wide.
        tooth.addRoundedRect(QRectF(x + 0.4, upper ? top - 4 : top, width - 0.8, bottom - top + 4), 3.5, 3.5);
        // Runs from the gum to the free end: greyish at the gum, plain tooth colour from 30% on.
        QLinearGradient enamel(0, upper ? top : bottom, 0, upper ? bottom : top);
        enamel.setColorAt(0.0, QColor(214, 210, 204));
        enamel.setColorAt(0.3, kTooth);
        enamel.setColorAt(1.0, kTooth);
        painter.setPen(QPen(QColor(120, 104, 100), 1.0));
        painter.setBrush(enamel);
        painter.drawPath(tooth);
    }
}

void paintGrin(QPainter& painter)
{
    const QPainterPath mouth = grinShape();
    QRadialGradient inside(QPointF(89, 100), 40);
    inside.setColorAt(0, QColor(120, 24, 30));
    inside.setColorAt(1, QColor(64, 10, 14));
    painter.setPen(Qt::NoPen);
    painter.setBrush(inside);
    painter.drawPath(mouth);

    painter.save();
    painter.setClipPath(mouth);
    painter.setBrush(QColor(214, 92, 100));
    painter.drawEllipse(QPointF(89, 113), 20, 8);
    paintTeethRow(painter, 78, 93, 8, 54, 124, true);
    // The upper row ends at y = 93 and this one starts at 101; the gap shows the dark inside of
    // the mouth.
    paintTeethRow(painter, 101, 114, 7, 60, 118, false);
    painter.restore();

    // Inked after the teeth and without the clip, so the full line width covers their cut edges.
    fillInked(painter, mouth, Qt::NoBrush, kOutlineWidth);
    // Cheeks pushed up at the corners of the grin.
    painter.setPen(QPen(kInk, 2.0, Qt::SolidLine, Qt::RoundCap));
    // drawArc() counts in sixteenths of a degree, anticlockwise from three o'clock: 90 to 210
    // here, and its mirror image, -30 to 90, on the other side.
    painter.drawArc(QRectF(42, 72, 10, 12), 90 * 16, 120 * 16);
    painter.drawArc(QRectF(126, 72, 10, 12), -30 * 16, 120 * 16);
}

} // namespace

// Must enclose all that paintCharacterHead() draws, ink included: the ears reach from about x =
// 15.5 to 162.5, the chin down to 115.5. Widen it if the head grows.
QRectF characterHeadBounds() { return QRectF(14, 0, 150, 122); }

// Draws in the coordinates of the full frame and leaves antialiasing to the caller, as
// drawCharacter() does. The order matters: the fur covers the ears' inner edges, and the features
// lie on the face.
void paintCharacterHead(QPainter& painter)
{
    paintEars(painter);
    const QPainterPath fur = headFur();
    fillInked(painter, fur, litFrom(QPointF(89, 60), 52, kFurLight, kFur, kFurDark));
    combFur(painter, fur, 80, 120, kFurSeed + 6);

    const QPainterPath face = faceShape();
    QRadialGradient skin(QPointF(80, 58), 62);
    skin.setColorAt(0.0, kSkinLight);
    skin.setColorAt(0.6, kSkin);
    skin.setColorAt(1.0, kSkinDark);
    fillInked(painter, face, skin, kDetailWidth + 0.5);
    // Blushing cheeks.
    for (double side : {-1.0, 1.0}) {
        QRadialGradient blush(QPointF(89 + side * 34, 74), 10);
        blush.setColorAt(0, QColor(236, 110, 110, 140));
        // Transparent at the ellipse's own radius, so the blush has no visible edge.
        blush.setColorAt(1, QColor(236, 110, 110, 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(blush);
        painter.drawEllipse(QPointF(89 + side * 34, 74), 10, 10);
    }

    paintBrows(painter);
    paintEyes(painter);
    paintNose(painter);
    paintGrin(painter);
}

QImage drawCharacter()
{
    QImage layer = transparentLayer(kSize);
    {
        QPainter painter(&layer);
        painter.setRenderHint(QPainter::Antialiasing);
        paintBody(painter);
        paintLegsAndFeet(painter);
        paintArms(painter);
        paintCharacterHead(painter);
    }
    // The character sits on sandy ground: its soft edge is blended towards it.
    return flattenOnColourKey(layer, qRgb(255, 255, 255), Rgb{176, 134, 96});
}
