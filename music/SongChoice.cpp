/*
 * Loads the remembered song at startup and handles the player's choice of a new one. Both work on
 * game.SongPath and game.BgmOn, which the other song commands of the form read as well. A new
 * choice stops and closes the old song, opens the new one, and only then writes the record.
 */
#include "TForm1.h"

#include "FileAccess.h"
#include "FileDialog.h"
#include "RememberedSongFile.h"
#include "SongDevice.h"

#include <QAction>
#include <QCoreApplication>

namespace {

const QString kRememberedSongFile = QStringLiteral("data/record.txt");

} // namespace

void TForm1::LoadRememberedSong()
{
    const QString path = recordPath(kRememberedSongFile);
    if (fileExists(path))
        game.SongPath = readRememberedSong(path);
    game.BgmOn = !game.SongPath.isEmpty() && fileExists(game.SongPath);
    if (game.BgmOn) {
        P1->setEnabled(true);
        S1->setEnabled(true);
    }
}

void TForm1::C1Click()
{
    const std::optional<QString> chosen = services.fileDialog.openFile(OpenDialog1);
    if (!chosen)
        return;
    OpenDialog1.initialFile = *chosen;  // the dialog starts there next time
    // The menu stays disabled through processEvents, which can run other handlers, so a second
    // choice cannot begin inside this one.
    BGM1->setEnabled(false);
    QCoreApplication::processEvents();
    if (game.BgmOn)
        services.songDevice.mciExecute(QStringLiteral("stop FILE"));
    services.songDevice.mciSendString(QStringLiteral("close FILE"), nullptr, 0);
    game.SongPath = *chosen;
    OpenAndPlaySong();
    game.BgmOn = true;
    P1->setEnabled(true);
    S1->setEnabled(true);
    P1->setChecked(true);
    S1->setChecked(false);
    // The menu comes back even when the song cannot be remembered.
    try {
        // This comes last, so a failed write still leaves the new song playing.
        writeRememberedSong(recordPathForWriting(kRememberedSongFile), game.SongPath);
    } catch (const AppError&) {
        BGM1->setEnabled(true);
        throw;
    }
    BGM1->setEnabled(true);
}
