#pragma once

#include <QString>
#include <optional>

// The saved-stage file: exactly 4 bytes, the stage as a 32-bit signed
// little-endian integer.

// The stage stored at 'path', or nullopt when the file holds no stage from 1
// to 'highestStage' (too short, or out of range). An empty file holds none.
// Throws AppError when the file cannot be opened.
std::optional<int> readSavedStage(const QString& path, int highestStage);

// The stage from the file's bytes, by the same rules.
std::optional<int> decodeSavedStage(const QByteArray& bytes, int highestStage);

// Replaces the file only once all 4 bytes are written and flushed, so a failed
// or interrupted save leaves the previous record whole. Throws AppError.
void writeSavedStage(const QString& path, int stage);
