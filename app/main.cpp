#include "AfterFirstPaint.h"
#include "AppIdentity.h"
#include "ExitWithoutDisplay.h"
#include "FileDialog.h"
#include "LazyOverflowArrowStyle.h"
#include "LinkOpener.h"
#include "MainWindow.h"
#include "MessageBoxes.h"
#include "QtTranslations.h"
#include "RandomSource.h"
#include "SystemFolders.h"
#include "audio/AudioModule.h"
#include "audio/MciSongDevice.h"

#include <QApplication>
#include <memory>

int main(int argc, char** argv)
{
    auto exitWithoutDisplay = std::make_unique<ExitWithoutDisplay>();
    QApplication application(argc, argv);
    exitWithoutDisplay.reset();
    QApplication::setStyle(new LazyOverflowArrowStyle(QApplication::style()->name()));
    // What a screen reader calls the application.
    QCoreApplication::setApplicationName(kApplicationTitle);
    // Lets a Wayland compositor match the window to its desktop entry and icon.
    QGuiApplication::setDesktopFileName(kApplicationId);
    // Qt's own dialogs speak the game's language too; without the catalogue
    // they stay in English.
    installQtTranslations(QStringLiteral("ja"));

    // The real path's own bytes: Qt's would lose a folder name that is not UTF-8.
    const QString program = programFilePath();
    AudioModule audio(folderOf(program) + QStringLiteral(ZUMONAPPA_AUDIO_MODULE),
                      folderOf(program) + QStringLiteral(ZUMONAPPA_SYNTH_MODULE));
    QtMessageBoxes messageBoxes;
    MciSongDevice songDevice(audio, messageBoxes, kApplicationTitle);
    QtFileDialog fileDialog;
    DesktopLinkOpener linkOpener;
    ClockSeededRandom random;
    const PlatformServices services{messageBoxes, fileDialog, songDevice,     audio,
                                    linkOpener,   random,     programFilePath};

    MainWindow window(services);
    // The sound libraries load once the title screen is shown, not before it,
    // and only when a song or a sound is going to need them.
    runAfterFirstPaint(window, [&audio] { audio.loadInBackgroundWhenWanted(); });
    return application.exec();
}
