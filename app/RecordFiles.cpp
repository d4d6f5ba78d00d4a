#include "TForm1.h"

#include "FileAccess.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Written by the install step into the installed data folder, never by the build.
const QString kInstalledMarker = QStringLiteral("data/" ZUMONAPPA_INSTALLED_MARKER);

// $XDG_DATA_HOME/<app id>, by default ~/.local/share/<app id>.
QString playerRecordFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/" ZUMONAPPA_APP_ID);
}

} // namespace

// An installed copy whose data folder the player cannot write keeps its
// records in the player's own folder; every other copy keeps them beside the
// program, and a folder that cannot be written is reported there as before.
QString TForm1::recordPath(const QString& file) const
{
    const bool installed = fileExists(dataPath(kInstalledMarker));
    if (!installed || folderIsWritable(dataPath(QStringLiteral("data"))))
        return dataPath(file);
    return playerRecordFolder() + u'/' + QFileInfo(file).fileName();
}

// The player's folder is made on the first write, not before.
QString TForm1::recordPathForWriting(const QString& file) const
{
    const QString path = recordPath(file);
    if (path != dataPath(file))
        QDir().mkpath(QFileInfo(path).path());
    return path;
}
