#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>

// The character: a cheeky ape sitting and facing the viewer, grinning with
// all its teeth. Drawn in a 178 × 178 frame.

// The head (ears, fur, face): used on its own for the icon.
void paintCharacterHead(QPainter& painter);
// Where the head lies in the character's frame.
QRectF characterHeadBounds();

// The whole character on pure white; white is its transparent colour, so no
// pixel of the figure itself is pure white.
QImage drawCharacter();
