#pragma once

#include "MixCapture.h"
#include "GameWindowTest.h"
#include "audio/FluidSynthPlayer.h"
#include "audio/MciSongDevice.h"
#include "audio/SerialWorker.h"
#include "audio/SoundOutput.h"

// The real main window with the real song device, whose player loads on a
// loader of the test's own; the output is rendered directly and listened to. The
// other services are the fakes.
class SongWindowTest : public GameWindowTest {
protected:
    PlatformServices windowServices() override;

    SoundOutput output{SoundOutput::Sink::RenderedDirectly};
    MixCapture capture{output};
    SerialWorker loader;
    FluidSynthPlayer player{output, &loader};
    MciSongDevice songDevice{player, fakes.boxes, QStringLiteral("ズモナッパ")};
};
