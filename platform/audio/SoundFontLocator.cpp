#include "audio/SoundFontLocator.h"

#include <QFileInfo>

namespace {

const char* const kOverrideVariable = "ZUMONAPPA_SOUNDFONT";

const char* const kSystemSoundFonts[] = {
    "/usr/share/sounds/sf2/default-GM.sf2",  // the system's chosen default
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
};

bool isFile(const QString& path)
{
    return QFileInfo(path).isFile();
}

}  // namespace

QString findSoundFont()
{
    // An explicit choice is honoured strictly, so a missing one means none.
    if (!qEnvironmentVariableIsEmpty(kOverrideVariable)) {
        const QString chosen = qEnvironmentVariable(kOverrideVariable);
        return isFile(chosen) ? chosen : QString();
    }
    for (const char* candidate : kSystemSoundFonts) {
        const QString path = QString::fromLatin1(candidate);
        if (isFile(path))
            return path;
    }
    return QString();
}
