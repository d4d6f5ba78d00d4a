#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Reads a bitmap file, no further than the pixels its header describes. A
// file of zero bytes gives an empty image. Throws AppError: the file is no
// regular file or cannot be opened, is not a valid bitmap (or a larger one
// than the game accepts), or ends before the pixels its header describes.
QImage readBitmapFile(const QString& path);

// The same reads and checks, up to the decoding: the file's bytes as
// decodeBitmap() takes them.
QByteArray readBitmapFileBytes(const QString& path);

// Decodes bitmap bytes after checking their headers; throws AppError.
QImage decodeBitmap(const QByteArray& bytes);

QString invalidBitmapMessage();
