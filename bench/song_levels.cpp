// The songs' levels as heard: each test song played once through the real
// player into an output rendered directly, with the SoundFont the set-up installs (or
// ZUMONAPPA_SOUNDFONT). Prints clipped samples, RMS and peak per song.
#include "audio/FluidSynthPlayer.h"
#include "audio/SerialWorker.h"
#include "audio/SoundOutput.h"
#include "MixCapture.h"
#include "TestSongs.h"

#include <QTemporaryDir>
#include <chrono>
#include <cmath>
#include <cstdio>

using namespace std::chrono_literals;

namespace {

// Plays the song from its start to its end; the levels of the mix meanwhile.
bool levelsOf(const QString& path, MixLevels& levels)
{
    SoundOutput output(SoundOutput::Sink::RenderedDirectly);
    MixCapture capture(output);
    SerialWorker loader;
    FluidSynthPlayer player(output, &loader);
    if (!player.open(path))
        return false;
    loader.waitUntilIdle();
    const qint64 start = capture.frames();
    player.play();
    if (!waitUntil([&] { return !player.isPlaying(); }, 30s))
        return false;
    levels = capture.levelsBetween(start, capture.frames());
    return true;
}

double dbfs(int sample)
{
    return sample > 0 ? 20 * std::log10(sample / 32768.0) : -200;
}

}  // namespace

int main()
{
    if (qEnvironmentVariableIsEmpty("ZUMONAPPA_SOUNDFONT"))
        qputenv("ZUMONAPPA_SOUNDFONT", "/usr/share/sounds/sf2/TimGM6mb.sf2");
    QTemporaryDir media;
    const struct {
        const char* name;
        MidiSong song;
        bool loud;  // must sit unclipped between -20 and -12 dBFS RMS
    } songs[] = {{"dense loud song", denseLoudSong(), true}, {"quiet sparse song", quietSparseSong(), false}};
    bool denseOk = false;
    for (const auto& [name, song, loud] : songs) {
        const QString path = media.filePath(QStringLiteral("song.mid"));
        MixLevels levels;
        if (!writeBytes(path, midiFile(song)) || !levelsOf(path, levels)) {
            std::fprintf(stderr, "%s: could not be played\n", name);
            return 1;
        }
        std::printf("%-18s clipped samples %lld, RMS %.1f dBFS, peak %.1f dBFS\n", name,
                    static_cast<long long>(levels.clipped), levels.rmsDbfs, dbfs(levels.peak));
        if (loud)
            denseOk = levels.clipped == 0 && levels.rmsDbfs >= -20 && levels.rmsDbfs <= -12;
    }
    std::printf("%s: dense song unclipped, RMS between -20 and -12 dBFS\n", denseOk ? "PASS" : "FAIL");
    return denseOk ? 0 : 1;
}
