#pragma once

#include "scene_palette.h"

#include <QImage>

// Sky gradient, the sun's glow and soft cumulus clouds lit from the sun's side.
void paintSky(QImage& canvas, const ScenePalette& palette);
