#pragma once

#include "SavedStageStore.h"

#include <QString>
#include <optional>

class DataFolder;

// The saved-stage file on disk.

// The stage stored at 'path', or nullopt when the file holds no stage from 1
// to 'highestStage'. An empty file holds none. Throws AppError when the file
// cannot be opened.
std::optional<int> readSavedStage(const QString& path, int highestStage);

// Replaces the file only once all its bytes are written, so a failed or
// interrupted save leaves the previous record whole. Throws AppError.
void writeSavedStage(const QString& path, int stage);

// The saved stage as the game keeps it: "record.dat" where the data folder
// keeps its records.
class SavedStageFile : public SavedStageStore {
public:
    explicit SavedStageFile(const DataFolder& dataFolder) : dataFolder_(dataFolder) {}

    bool isKept() const override;
    std::optional<int> keptStage(int highestStage) const override;
    void keep(int stage) override;
    void forget() override;

private:
    const DataFolder& dataFolder_;
};
