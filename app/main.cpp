#include "AfterFirstPaint.h"
#include "AppTitle.h"
#include "FileDialog.h"
#include "LinkOpener.h"
#include "MessageBoxes.h"
#include "RandomSource.h"
#include "TForm1.h"
#include "TFormVersion.h"
#include "audio/AudioModule.h"
#include "audio/DeferredAudio.h"
#include "audio/MciSongDevice.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // Lets a Wayland compositor match the window to its desktop entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(ZUMONAPPA_APP_ID));

    AudioModule audio(QCoreApplication::applicationDirPath() + QStringLiteral("/" ZUMONAPPA_AUDIO_MODULE));
    DeferredEffectSounds effectSounds(audio);
    DeferredSongPlayer songPlayer(audio);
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
    // The sound libraries load while the title screen is shown, not before it.
    runAfterFirstPaint(Form1, [&audio] { audio.loadInBackground(); });
    return application.exec();
}
