/*
 * Converts a stage to four little-endian bytes and back, without touching storage.
 */
#include "SavedStageRecord.h"

#include <QtEndian>

QByteArray encodeSavedStage(int stage)
{
    QByteArray bytes(kSavedStageRecordSize, '\0');
    qToLittleEndian<qint32>(stage, bytes.data());
    return bytes;
}

std::optional<int> decodeSavedStage(const QByteArray& bytes, int highestStage)
{
    // The conversion below reads four bytes unchecked; bytes beyond the fourth are ignored.
    if (bytes.size() < kSavedStageRecordSize)
        return std::nullopt;
    const qint32 stage = qFromLittleEndian<qint32>(bytes.constData());
    if (stage < 1 || stage > highestStage)
        return std::nullopt;
    return stage;
}
