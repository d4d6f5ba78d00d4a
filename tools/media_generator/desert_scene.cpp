/*
 * Paints the scene back to front on one canvas: sky, far ridge, ground, landforms, then stones and
 * shrubs. The two playfields differ in width and palette, and the palette also decides whether
 * fireworks and confetti join in.
 */
#include "desert_scene.h"

#include "desert_geometry.h"
#include "festive.h"
#include "ground.h"
#include "landforms.h"
#include "layer.h"
#include "sky.h"

namespace {

constexpr int kPlayfieldWidth = 350;

QImage drawScene(int width, const ScenePalette& palette)
{
    QImage canvas = transparentLayer(QSize(width, desert::kSceneHeight));
    paintSky(canvas, palette);
    // Fireworks go in before the land, so the ridge and rocks hide what falls behind them.
    if (palette.festive)
        paintFireworks(canvas);
    paintDistantRidge(canvas, palette);
    paintGround(canvas, palette);
    paintButte(canvas, palette);
    paintPillar(canvas, palette);
    paintStonesAndShrubs(canvas, palette);
    if (palette.festive)
        paintConfetti(canvas);
    return canvas.convertToFormat(QImage::Format_RGB888);
}

} // namespace

QImage drawPlayfield() { return drawScene(kPlayfieldWidth, dayPalette()); }

QImage drawFinalClearPlayfield() { return drawScene(desert::kSceneWidth, sunrisePalette()); }
