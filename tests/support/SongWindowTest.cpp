/*
 * Keeps the base fixture's fakes, except that songs go to songDevice.
 */
#include "SongWindowTest.h"

PlatformServices SongWindowTest::windowServices()
{
    return {fakes.boxes,      fakes.fileDialog, songDevice, fakes.effectSounds,
            fakes.linkOpener, fakes.random,     runningProgramPath()};
}
