#pragma once

#include <QImage>

// Fireworks bursting in the sky of the final-clear playfield.
void paintFireworks(QImage& canvas);

// Confetti drifting down over the whole picture.
void paintConfetti(QImage& canvas);
