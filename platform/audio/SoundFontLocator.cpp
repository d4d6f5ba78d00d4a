#include "audio/SoundFontLocator.h"

#include "PathBytes.h"

#include <QDir>

#include <sys/stat.h>

namespace {

const char* const kOverrideVariable = "ZUMONAPPA_SOUNDFONT";

// No leading slash: QDir::filePath returns an absolute path unchanged, which would leave 'root'
// without effect.
const char* const kSystemSoundFonts[] = {
    "usr/share/sounds/sf2/TimGM6mb.sf2",
    "usr/share/sounds/sf2/default-GM.sf2",
    "usr/share/sounds/sf2/FluidR3_GM.sf2",
    "usr/share/sounds/sf3/default-GM.sf3",
    "usr/share/sounds/sf3/MuseScore_General.sf3",
};

bool isFile(const QString& path)
{
    struct stat status {};
    return stat(bytesOfPath(path).constData(), &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

QString findSoundFont(const QString& root)
{
    // An explicit choice is honoured strictly, so a missing one means none.
    if (!qEnvironmentVariableIsEmpty(kOverrideVariable)) {
        // Its own bytes, which need not be UTF-8, as every path's.
        const QString chosen = pathFromBytes(qgetenv(kOverrideVariable));
        return isFile(chosen) ? chosen : QString();
    }
    const QDir under(root);
    for (const char* candidate : kSystemSoundFonts) {
        const QString path = under.filePath(QString::fromLatin1(candidate));
        if (isFile(path))
            return path;
    }
    return QString();
}
