#include "SavedStageFile.h"

#include "RecordFile.h"
#include "SavedStageRecord.h"

std::optional<int> readSavedStage(const QString& path, int highestStage)
{
    return decodeSavedStage(readRecordFile(path, kSavedStageRecordSize), highestStage);
}

void writeSavedStage(const QString& path, int stage)
{
    replaceRecordFile(path, encodeSavedStage(stage));
}
