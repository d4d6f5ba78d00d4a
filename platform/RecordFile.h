#pragma once

#include <QByteArray>
#include <QString>

// The small files a program keeps between runs, read and written whole.

// At most 'maxBytes' bytes from the start of the file. Throws AppError when
// it is no regular file or cannot be opened.
QByteArray readRecordFile(const QString& path, qint64 maxBytes);

// Replaces the file only once all of 'bytes' are written and synced, so a
// failed or interrupted write (a full disk too) leaves the previous record
// whole. A failed save leaves no draft behind; one killed at the rename may
// leave a hidden draft, which the next save of that record removes. Only a
// regular file (or none) is replaced: a link stays as it is, and nothing is
// written through it. The new record keeps the old one's permissions where
// the file system allows, never its set-ID bits. Throws AppError.
void replaceRecordFile(const QString& path, const QByteArray& bytes);
