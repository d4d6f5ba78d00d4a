#pragma once

#include <QByteArray>
#include <QString>

// The remembered-song file: the song's path as the system's own bytes,
// followed by CR LF. A path with a line break or NUL cannot be told apart
// from the line's end, so it is never written.

// The first line of the file: everything up to the first CR, LF or NUL.
// Throws AppError when the file cannot be opened.
QString readRememberedSong(const QString& path);

// The first line of the file's bytes, by the same rule.
QString firstLineOf(const QByteArray& bytes);

// Replaces the file only once it is whole. Throws AppError, and leaves the
// file as it was, for a path it cannot hold.
void writeRememberedSong(const QString& path, const QString& songPath);
