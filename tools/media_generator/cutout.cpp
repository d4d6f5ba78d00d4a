/*
 * Turns a layer with alpha into opaque pictures, pixel by pixel. One alpha threshold decides what
 * belongs to the object in both the masked and the colour-key form; kept pixels are blended over a
 * backdrop colour, the rest become pure background.
 */
#include "cutout.h"

#include "layer.h"

namespace {

constexpr float kObjectAlpha = 12.f / 255.f;

QRgb overBackdrop(const QImage& layer, int x, int y, Rgb backdrop)
{
    // Half-covered ink (22, 12, 10) over (176, 134, 96) comes out as (99, 73, 53).
    const Rgb c = clamped(mix(backdrop, colourAt(layer, x, y), alphaAt(layer, x, y)));
    return qRgb(qRound(c.r), qRound(c.g), qRound(c.b));
}

// The nearest colour that differs from the key, so the key stays background only.
QRgb avoidingKey(QRgb colour, QRgb key)
{
    if (colour != key)
        return colour;
    // Steps away from the end of the range: a white key gives 254, 254, 254, a black one 1, 1, 1.
    const int nudge = qRed(key) > 127 ? -1 : 1;
    return qRgb(qRed(key) + nudge, qGreen(key) + nudge, qBlue(key) + nudge);
}

} // namespace

SpriteAndMask cutOutSprite(const QImage& layer, Rgb edgeBackdrop)
{
    SpriteAndMask result{QImage(layer.size(), QImage::Format_RGB888), QImage(layer.size(), QImage::Format_RGB888)};
    for (int y = 0; y < layer.height(); ++y)
        for (int x = 0; x < layer.width(); ++x) {
            // Sprite and mask follow this same test, so they agree on each pixel.
            const bool object = alphaAt(layer, x, y) >= kObjectAlpha;
            result.sprite.setPixel(x, y, object ? overBackdrop(layer, x, y, edgeBackdrop) : qRgb(255, 255, 255));
            result.mask.setPixel(x, y, object ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        }
    return result;
}

QImage flattenOnColourKey(const QImage& layer, QRgb key, Rgb edgeBackdrop)
{
    QImage picture(layer.size(), QImage::Format_RGB888);
    for (int y = 0; y < layer.height(); ++y)
        for (int x = 0; x < layer.width(); ++x) {
            const bool object = alphaAt(layer, x, y) >= kObjectAlpha;
            // The key check comes after blending, because the blend itself may produce the key.
            picture.setPixel(x, y, object ? avoidingKey(overBackdrop(layer, x, y, edgeBackdrop), key) : key);
        }
    return picture;
}

// Needs no threshold: zero alpha already yields the background.
QImage flattenOver(const QImage& layer, Rgb background)
{
    QImage picture(layer.size(), QImage::Format_RGB888);
    for (int y = 0; y < layer.height(); ++y)
        for (int x = 0; x < layer.width(); ++x)
            picture.setPixel(x, y, overBackdrop(layer, x, y, background));
    return picture;
}
