#pragma once

#include <QString>

// The data folder beside the program, and where the records are kept.
class DataFolder {
public:
    explicit DataFolder(const QString& programFilePath);

    QString programFolder() const { return programFolder_; }
    // A data-folder file by its name under the program folder ("data/...").
    QString dataPath(const QString& file) const;
    // Beside the program, or in the player's own folder for an installed
    // copy that cannot write its data folder.
    QString recordPath(const QString& file) const;
    QString recordPathForWriting(const QString& file) const;

private:
    QString programFolder_;  // ends in one "/"
};
