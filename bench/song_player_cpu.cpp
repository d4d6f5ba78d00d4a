// Runs the song device as the program does, so a script can read its CPU use.
//   song_player_cpu write-song PATH        writes the benchmark song
//   song_player_cpu play PATH SECONDS      plays it, restarting it at its end
//                                          from a once-a-second check
//   song_player_cpu stopped PATH SECONDS   opens and plays it, then stops it
//   song_player_cpu idle SECONDS           audio up, no song open
#include "MessageBoxes.h"
#include "audio/SoundOutput.h"
#include "audio/FluidSynthPlayer.h"
#include "audio/MciSongDevice.h"
#include "audio/WaveEffectSounds.h"
#include "TestMedia.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace {

constexpr double kBeat = 0.5;  // seconds, at 120 beats a minute
constexpr int kBeats = 60;

class StderrMessageBoxes : public MessageBoxes {
public:
    BoxButton show(const MessageBoxRequest& request) override
    {
        std::fprintf(stderr, "%s\n", request.text.toUtf8().constData());
        return BoxButton::Ok;
    }
};

// Thirty seconds of a small band: piano chords, bass, strings and drums.
MidiSong benchmarkSong()
{
    enum Channel { Piano, Bass, Strings, Drums = 9 };
    MidiSong song{{0, 33, 48}, {}};
    const int roots[] = {48, 45, 41, 43};  // C, A, F, G
    for (int beat = 0; beat < kBeats; ++beat) {
        const double start = beat * kBeat;
        const int root = roots[(beat / 4) % 4];
        for (int interval : {12, 16, 19})
            song.notes.push_back({start, kBeat * 0.9, root + interval, Piano, 80});
        song.notes.push_back({start, kBeat * 0.8, root - 12, Bass, 100});
        if (beat % 2 == 0) {
            for (int interval : {24, 28, 31})
                song.notes.push_back({start, kBeat * 2, root + interval, Strings, 60});
        }
        song.notes.push_back({start, 0.1, beat % 2 == 0 ? 36 : 38, Drums, 110});  // kick, snare
        for (double half : {0.0, kBeat / 2})
            song.notes.push_back({start + half, 0.05, 42, Drums, 70});  // closed hi-hat
    }
    return song;
}

void sleepSeconds(double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

struct Audio {
    SoundOutput output;
    WaveEffectSounds effects{output};
    FluidSynthPlayer player{output};
    StderrMessageBoxes boxes;
    MciSongDevice device{player, boxes, "song_player_cpu"};

    bool open(const char* path)
    {
        return device.mciSendString(QStringLiteral("open \"%1\" alias FILE").arg(QString::fromLocal8Bit(path)),
                                    nullptr, 0) == 0;
    }

    // The program's loop check: restart the song once it has ended.
    void pollSong()
    {
        std::array<char, 16> reply{};
        if (device.mciSendString("status FILE mode", reply.data(), reply.size()) == 0
            && std::strncmp(reply.data(), "playing", 7) != 0) {
            device.mciSendString("seek FILE to 0", nullptr, 0);
            device.mciSendString("play File", nullptr, 0);
        }
    }
};

int play(const char* path, double seconds)
{
    Audio audio;
    if (!audio.open(path) || audio.device.mciSendString("play FILE", nullptr, 0) != 0)
        return 1;
    for (int tick = 0; tick < seconds; ++tick) {
        sleepSeconds(1);
        audio.pollSong();
    }
    return 0;
}

int stopped(const char* path, double seconds)
{
    Audio audio;
    if (!audio.open(path) || audio.device.mciSendString("play FILE", nullptr, 0) != 0)
        return 1;
    sleepSeconds(1);
    audio.device.mciExecute("Stop FILE");
    sleepSeconds(seconds);
    return 0;
}

int idle(double seconds)
{
    Audio audio;
    sleepSeconds(seconds);
    return 0;
}

int usage()
{
    std::fprintf(stderr, "usage: song_player_cpu write-song PATH | play PATH SECONDS | stopped PATH SECONDS | idle SECONDS\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "write-song" && argc == 3)
        return writeBytes(QString::fromLocal8Bit(argv[2]), midiFile(benchmarkSong())) ? 0 : 1;
    if (mode == "play" && argc == 4)
        return play(argv[2], std::stod(argv[3]));
    if (mode == "stopped" && argc == 4)
        return stopped(argv[2], std::stod(argv[3]));
    if (mode == "idle" && argc == 3)
        return idle(std::stod(argv[2]));
    return usage();
}
