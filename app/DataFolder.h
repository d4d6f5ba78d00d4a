#pragma once

#include <QString>

#include <functional>

// The data folder beside the program, and where the records are kept.
class DataFolder {
public:
    // Asks where the running program file is at each use: a folder the
    // player moved or renamed while the game runs is found where it is now.
    explicit DataFolder(std::function<QString()> programFilePath);

    // Ends in one "/".
    QString programFolder() const;
    // A data-folder file by its name under the program folder ("data/...").
    QString dataPath(const QString& file) const;
    // Beside the program, or in the player's own folder for an installed
    // copy that cannot write its data folder.
    QString recordPath(const QString& file) const;
    QString recordPathForWriting(const QString& file) const;

private:
    std::function<QString()> programFilePath_;
};
