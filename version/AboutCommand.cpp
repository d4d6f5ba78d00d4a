/*
 * Stops the background song and clears its flag before the version dialog runs modally.
 */
#include "TForm1.h"

#include "SongDevice.h"
#include "TFormVersion.h"

void TForm1::About1Click()
{
    if (game.BgmOn) {
        services.songDevice.mciExecute(QStringLiteral("stop FILE"));
        game.BgmOn = false;
    }
    if (FormVersion)
        FormVersion->exec();
}
