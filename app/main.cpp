#include "AppTitle.h"
#include "FileDialog.h"
#include "LinkOpener.h"
#include "MessageBoxes.h"
#include "RandomSource.h"
#include "TForm1.h"
#include "TFormVersion.h"
#include "audio/AudioOutput.h"
#include "audio/FluidSynthPlayer.h"
#include "audio/MciSongDevice.h"
#include "audio/SdlEffectSounds.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // Lets a Wayland compositor match the window to its desktop entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(ZUMONAPPA_APP_ID));

    AudioOutput audio;
    SdlEffectSounds effectSounds(audio);
    FluidSynthPlayer songPlayer(audio);
    QtMessageBoxes messageBoxes;
    MciSongDevice songDevice(songPlayer, messageBoxes, kApplicationTitle);
    QtFileDialog fileDialog;
    DesktopLinkOpener linkOpener;
    ClockSeededRandom random;
    const PlatformServices services{messageBoxes, fileDialog,  songDevice,
                                    effectSounds, linkOpener, random,
                                    QCoreApplication::applicationFilePath()};

    TForm1 Form1(services);
    TFormVersion FormVersion(services, Form1);
    Form1.FormVersion = &FormVersion;
    return application.exec();
}
