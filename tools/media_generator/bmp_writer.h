#pragma once

#include <QImage>
#include <QString>

// Writes a 24-bit uncompressed bottom-up Windows bitmap (BI_RGB, rows padded
// to four bytes), the one kind the game reads. Throws on an I/O failure.
void writeBmp24(const QImage& image, const QString& path);
