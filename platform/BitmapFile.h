#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Reads a whole bitmap file. A file of zero bytes gives an empty image.
// Throws AppError: the file cannot be opened, is not a valid bitmap, or ends
// before the pixels its header describes.
QImage readBitmapFile(const QString& path);

// Decodes bitmap bytes after checking their headers; throws AppError.
QImage decodeBitmap(const QByteArray& bytes);

QString invalidBitmapMessage();
