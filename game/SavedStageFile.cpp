#include "SavedStageFile.h"

#include "AppError.h"
#include "FileAccess.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

namespace {

constexpr int kRecordSize = 4;

} // namespace

std::optional<int> decodeSavedStage(const QByteArray& bytes, int highestStage)
{
    if (bytes.size() < kRecordSize)
        return std::nullopt;
    const qint32 stage = qFromLittleEndian<qint32>(bytes.constData());
    if (stage < 1 || stage > highestStage)
        return std::nullopt;
    return stage;
}

std::optional<int> readSavedStage(const QString& path, int highestStage)
{
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
        throw AppError(cannotOpenMessage(path));
    return decodeSavedStage(file.read(kRecordSize), highestStage);
}

void writeSavedStage(const QString& path, int stage)
{
    // A record the player cannot write stays as it is, though its folder
    // would let a new file take its place.
    if (!isWritableOrAbsent(path))
        throw AppError(cannotCreateMessage(path));
    char bytes[kRecordSize];
    qToLittleEndian<qint32>(stage, bytes);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes, kRecordSize) != kRecordSize ||
        !file.commit())
        throw AppError(cannotCreateMessage(path));
}
