#pragma once

#include "DiskAudioCapture.h"
#include "GameWindowTest.h"
#include "audio/AudioOutput.h"
#include "audio/FluidSynthPlayer.h"
#include "audio/MciSongDevice.h"
#include "audio/SerialWorker.h"

// The real main window with the real song device, whose player loads on a
// loader of the test's own; the mix is heard through SDL's disk driver. The
// other services are the fakes.
class SongWindowTest : public GameWindowTest {
protected:
    PlatformServices windowServices() override;

    DiskAudioCapture capture;  // before the output, which it points at a file
    AudioOutput output;
    SerialWorker loader;
    FluidSynthPlayer player{output, loader};
    MciSongDevice songDevice{player, fakes.boxes, QStringLiteral("ズモナッパ")};
};
