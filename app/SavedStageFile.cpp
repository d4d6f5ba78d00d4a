/*
 * Joins the record codec to the file access: the free functions read or replace one fixed-size
 * record, and the class supplies the path, asked of the data folder afresh on each call.
 */
#include "SavedStageFile.h"

#include "DataFiles.h"
#include "DataFolder.h"
#include "FileAccess.h"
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

bool SavedStageFile::isKept() const
{
    return fileExists(dataFolder_.recordPath(kSavedStageRecord));
}

std::optional<int> SavedStageFile::keptStage(int highestStage) const
{
    return readSavedStage(dataFolder_.recordPath(kSavedStageRecord), highestStage);
}

void SavedStageFile::keep(int stage)
{
    // Asks for the writing path, where the other three methods ask for recordPath.
    writeSavedStage(dataFolder_.recordPathForWriting(kSavedStageRecord), stage);
}

void SavedStageFile::forget()
{
    // Looked up once, so the check and the removal concern the same file.
    const QString path = dataFolder_.recordPath(kSavedStageRecord);
    if (fileExists(path))
        removeFile(path);
}
