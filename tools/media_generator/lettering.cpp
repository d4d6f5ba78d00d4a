/*
 * Draws three lines of text as carved or gilded lettering. Each paint function fits a text outline
 * into an inset box, builds a ShapeField from it and visits the enlarged layer pixel by pixel,
 * laying colour from the outermost rim inwards by distance from the glyphs. Height profiles passed
 * to the field's light call give the shading. The layer is then box-averaged down to its final
 * size and flattened; the credit line is the one that fills its background first.
 */
#include "lettering.h"

#include "cutout.h"
#include "shape_field.h"
#include "fonts.h"
#include "layer.h"
#include "noise.h"

namespace {

// Field and layer must share this factor, since both are indexed with the same x and y; each final
// pixel averages 9 samples.
constexpr int kSupersample = 3;
constexpr QRgb kBlackKey = 0xFF000000;
constexpr Rgb kBlack{0, 0, 0};
// The light comes from the upper left, as on the playfield.
constexpr float kLightX = -0.8f, kLightY = -1.0f;

QRectF insetBox(QSize size, float margin)
{
    // The margin leaves room for the edges that grow outside the glyphs, 1.2 + 1.4 + 6 = 8.6
    // pixels for the game over text.
    return QRectF(margin, margin, size.width() - 2 * margin, size.height() - 2 * margin);
}

// Speckled grey granite with a few hairline cracks.
Rgb granite(float x, float y)
{
    constexpr std::uint32_t seed = 61;
    const float mottle = float(fractalNoise(x / 7.0, y / 7.0, seed, 4));
    const float grain = float(fractalNoise(x / 1.4, y / 1.4, seed + 1, 2));
    Rgb stone = Rgb{152, 150, 146} * (1.f + 0.16f * mottle + 0.1f * grain);
    // Truncating to int gives a whole cell, two thirds of a pixel wide, one hash value.
    const float speck = float(latticeHash(int(x * 1.5f), int(y * 1.5f), seed + 2));
    if (speck > 0.94f)
        stone = stone * 0.55f;
    else if (speck < 0.04f)
        stone = mix(stone, Rgb{228, 226, 220}, 0.7f);
    // Turbulence near 0 traces thin lines; there the stone drops to 0.55 of its brightness, and
    // from 0.05 up it is untouched.
    const float crack = float(turbulence(x / 26.0, y / 26.0, seed + 3, 3));
    return stone * (0.55f + 0.45f * smoothstep(0.0f, 0.05f, crack));
}

// Beige marble: a soft mottle crossed by wandering veins.
Rgb marble(float x, float y)
{
    constexpr std::uint32_t seed = 71;
    const float warp = 4.5f * float(fractalNoise(x / 46.0, y / 46.0, seed, 5));
    // The absolute sine is 0 along the middle of a vein. Raising one minus it to the ninth power
    // below thins the vein: a sine of 0.1 leaves 0.39, one of 0.3 only 0.04. Both sets share
    // `warp`, so they bend together.
    const float veins = std::fabs(std::sin(x * 0.03f + y * 0.05f + warp));
    const float fineVeins = std::fabs(std::sin(x * 0.09f - y * 0.04f + 2.f * warp));
    const float mottle = float(fractalNoise(x / 18.0, y / 18.0, seed + 1, 4));
    Rgb stone = Rgb{234, 220, 194} * (1.f + 0.05f * mottle);
    stone = mix(stone, Rgb{178, 152, 122}, std::pow(1.f - veins, 9.f) * 0.8f);
    stone = mix(stone, Rgb{200, 180, 156}, std::pow(1.f - fineVeins, 14.f) * 0.6f);
    return stone;
}

// Light across a ring `width` wide beyond `from`: a rounded tube.
float tubeHeight(float distance, float from, float width)
{
    // The clamp keeps the height flat on both sides of the ring. For the gold edge, from 2.0 and
    // 3.4 wide, the crest is 1.7 high at distance 3.7.
    const float t = std::clamp((distance - from) / width, 0.f, 1.f);
    return width * 0.5f * std::sin(float(M_PI) * t);
}

QImage paintGameOverLayer(QSize size)
{
    constexpr float embolden = 1.2f, rim = 1.4f, bevelWidth = 3.2f;
    const QPainterPath letters =
        textOutline("game over!!", requireFont("DejaVu Sans", true), insetBox(size, embolden + rim + 6.f));
    const ShapeField shape(letters, size, kSupersample);
    QImage layer = transparentLayer(size * kSupersample);
    for (int y = 0; y < shape.height(); ++y)
        for (int x = 0; x < shape.width(); ++x) {
            const float d = shape.distance(x, y);
            // Laid under the face as well, so the face's soft edge blends into the rim and not
            // into transparency.
            blendOver(layer, x, y, Rgb{40, 40, 42}, insideOf(d, embolden + rim));
            const float face = insideOf(d, embolden);
            if (face > 0.f) {
                // Distance grows outwards, so this is the depth inside the emboldened edge.
                auto bevel = [](float distance) { return chiselBevel(embolden - distance, bevelWidth); };
                const float shade = shape.light(x, y, bevel, kLightX, kLightY);
                // Back in final pixels, so the grain keeps its size whatever the supersampling.
                const float px = float(x) / kSupersample, py = float(y) / kSupersample;
                const float fromTop = py / float(size.height());
                const Rgb stone = granite(px, py) * (1.08f - 0.25f * fromTop);
                // Full light reaches 1.45 times the stone; blendOver clamps the overshoot.
                blendOver(layer, x, y, stone * (0.3f + 1.15f * shade), face);
            }
        }
    return downsampled(layer, kSupersample);
}

QImage paintTitleLayer(QSize size)
{
    constexpr float embolden = 2.0f, goldWidth = 3.4f, rim = 1.3f, bevelWidth = 4.f;
    static const Rgb red[] = {{206, 52, 44}, {164, 22, 24}, {120, 10, 14}, {84, 6, 10}};
    static const Rgb gold[] = {{96, 58, 6}, {176, 122, 24}, {236, 190, 70}, {255, 236, 160}};
    const QPainterPath letters = textOutline("ズモナッパ", requireFont("IPAPGothic"),
                                             insetBox(size, embolden + goldWidth + rim + 1.f), 1.3);
    const ShapeField shape(letters, size, kSupersample);
    QImage layer = transparentLayer(size * kSupersample);
    for (int y = 0; y < shape.height(); ++y)
        for (int x = 0; x < shape.width(); ++x) {
            const float d = shape.distance(x, y);
            blendOver(layer, x, y, Rgb{70, 36, 4}, insideOf(d, embolden + goldWidth + rim));

            const float ring = insideOf(d, embolden + goldWidth);
            if (ring > 0.f) {
                auto tube = [](float distance) { return tubeHeight(distance, embolden, goldWidth); };
                blendOver(layer, x, y, ramp(gold, shape.light(x, y, tube, kLightX, kLightY)), ring);
            }
            const float face = insideOf(d, embolden);
            if (face > 0.f) {
                auto bevel = [](float distance) { return roundedBevel(embolden - distance, bevelWidth); };
                const float shade = shape.light(x, y, bevel, kLightX, kLightY);
                const float down = float(y) / float(shape.height());
                const Rgb base = ramp(red, 0.15f + 0.7f * down);
                // Gloss appears only above a shade of 0.65: at 0.825 it is 0.5 squared, 0.25,
                // which mixes in 15% of the highlight.
                const float gloss = std::pow(std::clamp((shade - 0.65f) / 0.35f, 0.f, 1.f), 2.f);
                blendOver(layer, x, y, mix(base * (0.5f + 0.9f * shade), Rgb{255, 190, 170}, 0.6f * gloss), face);
            }
        }
    return downsampled(layer, kSupersample);
}

QImage paintCreditLayer(QSize size)
{
    constexpr float embolden = 0.9f, orangeWidth = 1.7f, rim = 0.8f, bevelWidth = 2.4f;
    constexpr float shadowX = 1.6f, shadowY = 2.f;
    static const Rgb purple[] = {{190, 124, 232}, {142, 70, 196}, {104, 40, 156}, {74, 22, 118}};
    static const Rgb orange[] = {{170, 80, 10}, {236, 132, 28}, {255, 196, 96}, {255, 232, 170}};
    const QPainterPath letters = textOutline(QString::fromUtf8("© 2026 Zumonappa Team"),
                                             requireFont("DejaVu Sans", true, true),
                                             insetBox(size, embolden + orangeWidth + rim + 5.f));
    const ShapeField shape(letters, size, kSupersample);
    QImage layer = transparentLayer(size * kSupersample);
    // In layer pixels, truncated: 1.6 × 3 becomes 4 and 2 × 3 becomes 6.
    const int sx = int(shadowX * kSupersample), sy = int(shadowY * kSupersample);
    for (int y = 0; y < shape.height(); ++y)
        for (int x = 0; x < shape.width(); ++x) {
            const float px = float(x) / kSupersample, py = float(y) / kSupersample;
            // Covers the layer at full opacity, so everything after it blends over marble and
            // alpha stays 255.
            blendOver(layer, x, y, marble(px, py), 1.f);

            const float shadowDistance = shape.distance(x - sx, y - sy);
            const float edge = embolden + orangeWidth + rim;
            // Drawn before the lettering, which covers it where they overlap. It fades across 3
            // pixels centred on `edge`, 3.4: there the opacity is 0.5 × 0.5 = 0.25.
            blendOver(layer, x, y, Rgb{90, 66, 50}, 0.5f * std::clamp((edge + 1.5f - shadowDistance) / 3.f, 0.f, 1.f));

            const float d = shape.distance(x, y);
            blendOver(layer, x, y, Rgb{64, 24, 70}, insideOf(d, edge));
            const float ring = insideOf(d, embolden + orangeWidth);
            if (ring > 0.f) {
                auto tube = [](float distance) { return tubeHeight(distance, embolden, orangeWidth); };
                blendOver(layer, x, y, ramp(orange, shape.light(x, y, tube, kLightX, kLightY)), ring);
            }
            const float face = insideOf(d, embolden);
            if (face > 0.f) {
                auto bevel = [](float distance) { return roundedBevel(embolden - distance, bevelWidth); };
                const float shade = shape.light(x, y, bevel, kLightX, kLightY);
                const Rgb base = ramp(purple, py / float(size.height()));
                const float gloss = std::pow(std::clamp((shade - 0.62f) / 0.38f, 0.f, 1.f), 2.f);
                blendOver(layer, x, y, mix(base * (0.55f + 0.8f * shade), Rgb{246, 220, 255}, 0.7f * gloss), face);
            }
        }
    return downsampled(layer, kSupersample);
}

} // namespace

QImage drawGameOver() { return flattenOnColourKey(paintGameOverLayer(QSize(388, 82)), kBlackKey, kBlack); }

QImage drawTitle() { return flattenOnColourKey(paintTitleLayer(QSize(465, 74)), kBlackKey, kBlack); }

// The marble leaves no transparent pixel, so no colour key is needed.
QImage drawCredit() { return flattenOver(paintCreditLayer(QSize(368, 56)), kBlack); }
