#pragma once

#include "scene_palette.h"

#include <QImage>

// The stony plain from the horizon to the foreground.
void paintGround(QImage& canvas, const ScenePalette& palette);

// Stones and dry shrubs scattered over the plain, larger the nearer they lie.
void paintStonesAndShrubs(QImage& canvas, const ScenePalette& palette);
