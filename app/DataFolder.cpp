#include "DataFolder.h"

#include "AppIdentity.h"
#include "DataFiles.h"
#include "FileAccess.h"
#include "SystemFolders.h"

#include <QFileInfo>

#include <utility>

namespace {

// Written by the install step into the installed data folder, never by the build.
QString installedMarker()
{
    return QStringLiteral("data/") + kInstalledMarker;
}

// $XDG_DATA_HOME/<app id>, by default ~/.local/share/<app id>.
QString playerRecordFolder()
{
    return playerDataHome() + u'/' + kApplicationId;
}

// One look at the program folder decides, so that a folder moved meanwhile
// cannot mix the old place and the new.
QString recordPathFor(const QString& programFolder, const QString& file)
{
    const bool installed = fileExists(programFolder + installedMarker());
    if (!installed || folderIsWritable(programFolder + QStringLiteral("data")))
        return programFolder + file;
    return playerRecordFolder() + u'/' + QFileInfo(file).fileName();
}

} // namespace

DataFolder::DataFolder(std::function<QString()> programFilePath) : programFilePath_(std::move(programFilePath)) {}

QString DataFolder::programFolder() const
{
    return folderOf(programFilePath_());
}

QString soundFileOf(GameSound sound)
{
    switch (sound) {
    case GameSound::Launch:
        return QStringLiteral("data/missile1.wav");
    case GameSound::Explosion:
        return QStringLiteral("data/explod11.wav");
    case GameSound::StageClear:
        return QStringLiteral("data/bell03.wav");
    case GameSound::FinalClear:
        return QStringLiteral("data/bellpeal.wav");
    }
    return {};
}

// Built again at each use: nothing cached, no other folder searched.
QString DataFolder::dataPath(const QString& file) const
{
    return programFolder() + file;
}

// An installed copy whose data folder the player cannot write keeps its
// records in the player's own folder; every other copy keeps them beside the
// program, and a folder that cannot be written is reported there as before.
QString DataFolder::recordPath(const QString& file) const
{
    return recordPathFor(programFolder(), file);
}

// The player's folder is made on the first write, not before.
QString DataFolder::recordPathForWriting(const QString& file) const
{
    const QString folder = programFolder();
    const QString path = recordPathFor(folder, file);
    if (path != folder + file)
        makeFolders(QFileInfo(path).path());
    return path;
}
