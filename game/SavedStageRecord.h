#pragma once

#include <QByteArray>
#include <optional>

// The saved stage as stored: exactly 4 bytes, the stage as a 32-bit signed
// little-endian integer.
constexpr int kSavedStageRecordSize = 4;

QByteArray encodeSavedStage(int stage);

// The stage the bytes hold, or nullopt when they hold no stage from 1 to
// 'highestStage' (too short, or out of range).
std::optional<int> decodeSavedStage(const QByteArray& bytes, int highestStage);
