/*
 * Makes, blends, shrinks and reads premultiplied 32-bit layers, working straight on the scan
 * lines. Callers keep coordinates inside the image and pass layers of this pixel format.
 */
#include "layer.h"

QImage transparentLayer(QSize size)
{
    QImage layer(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels.
    layer.fill(Qt::transparent);
    return layer;
}

void blendOver(QImage& layer, int x, int y, Rgb colour, float alpha)
{
    if (alpha <= 0.f)
        return;
    alpha = clamp01(alpha);
    auto* pixel = reinterpret_cast<QRgb*>(layer.scanLine(y)) + x;
    const Rgb c = clamped(colour);
    const float keep = 1.f - alpha;
    // The stored channels already carry their alpha, so only the new colour is multiplied: 200 at
    // 0.5 over a stored 100 gives 150.
    const float r = c.r * alpha + float(qRed(*pixel)) * keep;
    const float g = c.g * alpha + float(qGreen(*pixel)) * keep;
    const float b = c.b * alpha + float(qBlue(*pixel)) * keep;
    const float a = 255.f * alpha + float(qAlpha(*pixel)) * keep;
    *pixel = qRgba(qRound(r), qRound(g), qRound(b), qRound(a));
}

QImage downsampled(const QImage& layer, int factor)
{
    // Leftover columns and rows that do not fill a block are dropped.
    QImage small(layer.width() / factor, layer.height() / factor, QImage::Format_ARGB32_Premultiplied);
    const int count = factor * factor;
    for (int y = 0; y < small.height(); ++y) {
        auto* out = reinterpret_cast<QRgb*>(small.scanLine(y));
        for (int x = 0; x < small.width(); ++x) {
            int r = 0, g = 0, b = 0, a = 0;
            for (int dy = 0; dy < factor; ++dy) {
                const auto* in = reinterpret_cast<const QRgb*>(layer.constScanLine(y * factor + dy)) + x * factor;
                for (int dx = 0; dx < factor; ++dx) {
                    r += qRed(in[dx]);
                    g += qGreen(in[dx]);
                    b += qBlue(in[dx]);
                    a += qAlpha(in[dx]);
                }
            }
            // Adding half rounds to nearest: with 9 samples a sum of 14 becomes 18 / 9 = 2, not 1.
            const int half = count / 2;
            out[x] = qRgba((r + half) / count, (g + half) / count, (b + half) / count, (a + half) / count);
        }
    }
    return small;
}

float alphaAt(const QImage& layer, int x, int y)
{
    return qAlpha(reinterpret_cast<const QRgb*>(layer.constScanLine(y))[x]) / 255.f;
}

Rgb colourAt(const QImage& layer, int x, int y)
{
    const QRgb pixel = reinterpret_cast<const QRgb*>(layer.constScanLine(y))[x];
    const int a = qAlpha(pixel);
    if (a == 0)
        return {};
    // Undoes the premultiplication: a stored 64 at alpha 128 reads as 127.5.
    const float k = 255.f / float(a);
    return {qRed(pixel) * k, qGreen(pixel) * k, qBlue(pixel) * k};
}
