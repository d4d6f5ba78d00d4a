#include "SavedStageFile.h"

#include "DataFiles.h"
#include "DataFolder.h"
#include "FileAccess.h"
#include "RecordFile.h"
#include "SavedStageRecord.h"

#include <QFile>

std::optional<int> readSavedStage(const QString& path, int highestStage)
{
    return decodeSavedStage(readRecordFile(path, kSavedStageRecordSize), highestStage);
}

void writeSavedStage(const QString& path, int stage)
{
    replaceRecordFile(path, encodeSavedStage(stage));
}

bool SavedStageFile::exists() const
{
    return fileExists(dataFolder_.recordPath(kSavedStageRecord));
}

std::optional<int> SavedStageFile::read(int highestStage) const
{
    return readSavedStage(dataFolder_.recordPath(kSavedStageRecord), highestStage);
}

void SavedStageFile::write(int stage)
{
    writeSavedStage(dataFolder_.recordPathForWriting(kSavedStageRecord), stage);
}

void SavedStageFile::remove()
{
    const QString path = dataFolder_.recordPath(kSavedStageRecord);
    if (fileExists(path))
        QFile::remove(path);
}
