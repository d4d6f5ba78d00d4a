// The longest render call of a song looping with a large SoundFont, which
// loads samples on demand: as the game plays it, the song's presets pinned
// before the song plays, against the same font with nothing pinned, where
// every loop restart's program changes unload and reload samples inside the
// render.
//   restart_render [FONT]   a font of your own (fluid-soundfont-gm's
//                           /usr/share/sounds/sf2/FluidR3_GM.sf2, say), else
//                           a General MIDI font of 129 presets with a 1 MB
//                           sample each, written for the run
// Target: no render call over 5 ms with the presets pinned.
#include "TestMedia.h"
#include "TestSongs.h"
#include "TestSoundFonts.h"
#include "audio/SoundOutput.h"
#include "audio/SoundFontReads.h"
#include "audio/SoundFontSynth.h"

#include <QTemporaryDir>
#include <fluidsynth.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int kLoops = 4;
constexpr double kTargetMilliseconds = 5.0;
constexpr qint64 kSampleBytes = 1024 * 1024;

struct Longest {
    double firstPass = 0;  // the first time through, when nothing may be loaded yet
    double restarts = 0;   // every later pass, each begun by a loop restart
    float peak = 0;        // a song that cannot load its samples is silent
};

// Plays the song kLoops times in blocks of the mixer's size, restarting it as
// the game does, and times every render call. With 'pinned', the presets are
// pinned first and no render call may read the font; without, render calls
// load what they need, as they did before pinning.
Longest timeRenders(const QString& font, const QByteArray& song, bool pinned)
{
    SoundFontReads reads(SoundFontSynth::kMostSampleBytes);
    std::unique_ptr<SoundFontSynth> synth = SoundFontSynth::load(font, reads);
    if (!synth || !synth->loadsSamplesOnDemand() || (pinned && !synth->pinPresetsOf(song)))
        return {-1, -1};
    fluid_player_t* player = new_fluid_player(synth->synth());
    fluid_player_add_mem(player, song.constData(), size_t(song.size()));
    std::vector<float> block(2 * SoundOutput::kBufferFrames);
    Longest longest;
    for (int loop = 0; loop < kLoops; ++loop) {
        fluid_player_stop(player);
        fluid_player_seek(player, 0);
        fluid_synth_all_notes_off(synth->synth(), -1);
        fluid_player_play(player);
        while (fluid_player_get_status(player) == FLUID_PLAYER_PLAYING) {
            std::unique_ptr<SoundFontReads::Scope> loading;
            if (!pinned)
                loading = std::make_unique<SoundFontReads::Scope>(reads);
            const auto start = std::chrono::steady_clock::now();
            fluid_synth_write_float(synth->synth(), SoundOutput::kBufferFrames, block.data(), 0, 2, block.data(), 1, 2);
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
            double& slot = loop == 0 ? longest.firstPass : longest.restarts;
            slot = std::max(slot, took.count());
            for (float sample : block)
                longest.peak = std::max(longest.peak, std::abs(sample));
        }
    }
    delete_fluid_player(player);
    return longest;
}

}  // namespace

int main(int argc, char** argv)
{
    QTemporaryDir folder;
    QString font = argc > 1 ? QString::fromLocal8Bit(argv[1]) : folder.filePath("large.sf2");
    if (argc <= 1 && !writeSoundFont(font, generalMidiPresets(), kSampleBytes)) {
        std::fprintf(stderr, "could not write the benchmark font\n");
        return 1;
    }
    const QByteArray song = midiFile(denseLoudSong());
    const Longest pinned = timeRenders(font, song, true);
    const Longest unpinned = timeRenders(font, song, false);
    if (pinned.restarts < 0 || unpinned.restarts < 0) {
        std::fprintf(stderr, "%s: no large SoundFont whose samples load on demand\n", font.toLocal8Bit().constData());
        return 1;
    }
    std::printf("font %s, %d passes of an 8 s song, %d-frame render calls\n", font.toLocal8Bit().constData(), kLoops,
                SoundOutput::kBufferFrames);
    std::printf("presets pinned:  longest render %.2f ms (first pass %.2f ms)\n", pinned.restarts, pinned.firstPass);
    std::printf("nothing pinned:  longest render %.2f ms (first pass %.2f ms)\n", unpinned.restarts,
                unpinned.firstPass);
    const bool ok = std::max(pinned.restarts, pinned.firstPass) <= kTargetMilliseconds && pinned.peak > 0;
    std::printf("%s: pinned, heard (peak %.2f), no render call over %.0f ms\n", ok ? "PASS" : "FAIL", pinned.peak,
                kTargetMilliseconds);
    return ok ? 0 : 1;
}
