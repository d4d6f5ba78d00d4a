/*
 * Picks a SoundFont by testing paths in order and returning the first that is a file. Nothing is
 * opened, so whether it really holds a font shows only on loading.
 */
#include "audio/SoundFontLocator.h"

#include <QDir>
#include <QFileInfo>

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
    return QFileInfo(path).isFile();
}

}  // namespace

QString findSoundFont(const QString& root)
{
    // An explicit choice is honoured strictly, so a missing one means none.
    if (!qEnvironmentVariableIsEmpty(kOverrideVariable)) {
        const QString chosen = qEnvironmentVariable(kOverrideVariable);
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
