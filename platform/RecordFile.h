#pragma once

#include <QByteArray>
#include <QString>

// The small files a program keeps between runs, read and written whole.

// At most 'maxBytes' bytes from the start of the file. Throws AppError when
// it cannot be opened.
QByteArray readRecordFile(const QString& path, qint64 maxBytes);

// Replaces the file only once all of 'bytes' are written, so a failed or
// interrupted write leaves the previous record whole. Throws AppError.
void replaceRecordFile(const QString& path, const QByteArray& bytes);
