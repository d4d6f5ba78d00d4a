#pragma once

#include "scene_palette.h"

#include <QImage>

// The distant mesas on the horizon, the butte and the sandstone pillar.
void paintDistantRidge(QImage& canvas, const ScenePalette& palette);
void paintButte(QImage& canvas, const ScenePalette& palette);
void paintPillar(QImage& canvas, const ScenePalette& palette);
