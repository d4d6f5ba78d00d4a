/*
 * Converts the stage to and from its four stored bytes and leaves the file access to the record
 * helpers.
 */
#include "SavedStageFile.h"

#include "RecordFile.h"

#include <QtEndian>

namespace {

constexpr int kRecordSize = 4;

} // namespace

std::optional<int> decodeSavedStage(const QByteArray& bytes, int highestStage)
{
    // Checked before the conversion, which reads four bytes without knowing the array's length.
    if (bytes.size() < kRecordSize)
        return std::nullopt;
    const qint32 stage = qFromLittleEndian<qint32>(bytes.constData());
    if (stage < 1 || stage > highestStage)
        return std::nullopt;
    return stage;
}

std::optional<int> readSavedStage(const QString& path, int highestStage)
{
    return decodeSavedStage(readRecordFile(path, kRecordSize), highestStage);
}

void writeSavedStage(const QString& path, int stage)
{
    QByteArray bytes(kRecordSize, '\0');
    // Stage 3 becomes the bytes 3, 0, 0, 0 on any machine.
    qToLittleEndian<qint32>(stage, bytes.data());
    replaceRecordFile(path, bytes);
}
