#pragma once

#include <QImage>

// A fiery cloud of billows and sparks on black (black is transparent).
QImage drawExplosion();
