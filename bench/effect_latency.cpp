// The output at a private PulseAudio with module-suspend-on-idle: press to
// the effect sound's first frame at the speakers, while the output runs and
// after quiet; whether the speakers suspend after the last sound; the
// server's CPU while the game rests.
//   effect_latency [QUIET_PRESSES [QUIET_SECONDS [REST_SECONDS]]]   (5, 5 and 30 by default)
// With ZUMONAPPA_BENCH_SERVER (an address) it measures at a server started
// elsewhere instead, such as PipeWire's, with a sink named "speakers"; the
// server's CPU is then that of the processes in ZUMONAPPA_BENCH_SERVER_PIDS.
#include "PrivateSoundServer.h"
#include "TestMedia.h"
#include "audio/SoundOutput.h"
#include "audio/WaveEffectSounds.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace std::chrono_literals;

namespace {

// These presses fill the "while running" line of the report only; neither their median nor their
// maximum decides the exit status.
constexpr int kAwakePresses = 40;
constexpr double kTargetFrames = 512;
// Longer than the one-second idle timeout given to the private server's suspend module, so a sink
// that is going to suspend has had time to do so.
constexpr int kSuspendCheckSeconds = 8;
// At 100 clock ticks a second, one tick over 30 s of rest is 0.033 % and passes, while two are
// 0.067 % and fail.
constexpr double kServerCpuBudget = 0.05;  // per cent of a core

// Frames from the press to its first frame at the speakers, at the latest.
std::optional<double> press(WaveEffectSounds& sounds, const QString& click, SpeakerRecording& speakers)
{
    // Comes before the clock is read, so the time it takes is not counted as latency.
    speakers.drain();
    const auto pressed = std::chrono::steady_clock::now();
    sounds.play(click);
    // Waits two seconds at most; an empty answer is handed on as nullopt, and main then gives up
    // with status 1.
    const auto heard = speakers.nextLoudFrame(2000, 2s);
    if (!heard)
        return std::nullopt;
    // Seconds times the sample rate: at 48000 frames a second, 10 ms would be 480 frames.
    return std::chrono::duration<double>(*heard - pressed).count() * SoundOutput::kSampleRate;
}

// Takes its own copy to sort, so the caller's order stays. The index is rounded down and nothing
// is interpolated: of 40 values, 0.95 gives 37.05, so index 37, the 38th smallest. There must be
// at least one value.
double percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(fraction * (values.size() - 1))];
}

QString sinkStateAt(const QByteArray& server)
{
    QProcess pactl;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Set for the pactl child alone; this process's own environment is not touched.
    environment.insert(QStringLiteral("PULSE_SERVER"), QString::fromUtf8(server));
    pactl.setProcessEnvironment(environment);
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sinks")});
    pactl.waitForFinished(5000);
    for (const QByteArray& line : pactl.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        // The short list is separated by tabs, with the sink's name second and its state last.
        // value(1) gives an empty array for a line with fewer fields, such as the empty piece
        // after the last newline.
        if (fields.value(1) == "speakers")
            return QString::fromUtf8(fields.last().trimmed());
    }
    // Also the answer when pactl does not start or lists nothing; it is not "SUSPENDED", so the
    // suspend check then fails.
    return QStringLiteral("(no speakers)");
}

double cpuSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    // The command name stands in parentheses and may contain spaces, so the fields are counted
    // from behind it. The process state is then index 0, and 11 and 12 are the user and system
    // time in clock ticks.
    const QList<QByteArray> fields = stat.readAll().split(')').value(1).trimmed().split(' ');
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const int quietPresses = argc > 1 ? std::atoi(argv[1]) : 5;
    const int quietSeconds = argc > 2 ? std::atoi(argv[2]) : 5;
    const int restSeconds = argc > 3 ? std::atoi(argv[3]) : 30;
    QTemporaryDir media;
    const QString click = media.filePath("click.wav");
    if (!writeBytes(click, wavTone(0.03, 1000, 8000)))
        return 1;

    const QByteArray given = qgetenv("ZUMONAPPA_BENCH_SERVER");
    // Filled only when no server address was given. Declared before the output and the recording,
    // it is destroyed after them, so the server outlives its clients.
    std::optional<PrivateSoundServer> own;
    std::vector<qint64> serverPids;
    if (given.isEmpty()) {
        own.emplace(QStringList{QStringLiteral("module-suspend-on-idle timeout=1")});
        if (!own->isUp()) {
            std::fprintf(stderr, "the private PulseAudio did not start (pulseaudio installed?)\n");
            return 1;
        }
        serverPids.push_back(own->processId());
    } else {
        // Must be set before the SoundOutput below is created, so that it connects to the given
        // server.
        qputenv("PULSE_SERVER", given);
        // The ids are separated by single spaces: "120 121" adds two processes, whose times are
        // summed.
        for (const QByteArray& pid : qgetenv("ZUMONAPPA_BENCH_SERVER_PIDS").split(' '))
            serverPids.push_back(pid.toLongLong());
    }
    const QByteArray server = given.isEmpty() ? own->address() : given;
    const auto serverCpu = [&] {
        double seconds = 0;
        for (const qint64 pid : serverPids)
            seconds += cpuSeconds(pid);
        return seconds;
    };
    std::optional<SoundOutput> output(std::in_place);
    WaveEffectSounds sounds(*output);
    if (!output->hasDevice()) {
        std::fprintf(stderr, "the output did not reach the private server\n");
        return 1;
    }
    // Optional so that the recording can be ended in the middle of the run.
    std::optional<SpeakerRecording> speakers(std::in_place, server);
    if (!speakers->startsRecording(10s)) {
        std::fprintf(stderr, "parec recorded nothing\n");
        return 1;
    }

    // The fixed seed repeats the same series of pauses on each run, which keeps runs comparable.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> jitter(0, 12000);  // microseconds: presses fall anywhere in a buffer
    std::vector<double> awake;
    for (int i = 0; i < kAwakePresses; ++i) {
        std::this_thread::sleep_for(80ms + std::chrono::microseconds(jitter(random)));
        const std::optional<double> frames = press(sounds, click, *speakers);
        if (!frames) {
            std::fprintf(stderr, "a press was never heard\n");
            return 1;
        }
        awake.push_back(*frames);
    }
    std::vector<double> afterQuiet;
    for (int i = 0; i < quietPresses; ++i) {
        std::this_thread::sleep_for(std::chrono::seconds(quietSeconds));
        // Asked before the press, since the press itself sets the output going; the printed state
        // is the one the press met.
        const bool rested = output->isResting();
        const std::optional<double> frames = press(sounds, click, *speakers);
        if (!frames) {
            std::fprintf(stderr, "a press after quiet was never heard\n");
            return 1;
        }
        afterQuiet.push_back(*frames);
        std::printf("after %d s of quiet (output %s): %.0f frames\n", quietSeconds, rested ? "corked" : "RUNNING",
                    *frames);
    }
    // The recording keeps the speakers busy: it ends before they are watched.
    speakers.reset();
    std::this_thread::sleep_for(std::chrono::seconds(kSuspendCheckSeconds));
    const QString sink = sinkStateAt(server);
    // Read only after the suspend check, so the cost of the presses and of the recording stays out
    // of the figure at rest.
    const double before = serverCpu();
    std::this_thread::sleep_for(std::chrono::seconds(restSeconds));
    const double serverPercent = 100 * (serverCpu() - before) / restSeconds;

    std::printf("press to speakers while running, %d presses: median %.0f, 95th %.0f, max %.0f frames\n",
                kAwakePresses, percentile(awake, 0.5), percentile(awake, 0.95), percentile(awake, 1.0));
    const double quietMedian = percentile(afterQuiet, 0.5);
    std::printf("press to speakers after %d s of quiet: min %.0f, median %.0f, max %.0f frames\n", quietSeconds,
                percentile(afterQuiet, 0), quietMedian, percentile(afterQuiet, 1.0));
    // Judging by the median tolerates outliers: of five presses, two may exceed the target and the
    // check still passes.
    const bool quietOk = quietMedian <= kTargetFrames;
    const bool suspended = sink == QStringLiteral("SUSPENDED");
    const bool cpuOk = serverPercent <= kServerCpuBudget;
    std::printf("%s: after quiet, median press to speakers %.0f <= %.0f frames\n", quietOk ? "PASS" : "FAIL",
                quietMedian, kTargetFrames);
    std::printf("%s: %d s after the last sound the sink is %s\n", suspended ? "PASS" : "FAIL", kSuspendCheckSeconds,
                qPrintable(sink));
    std::printf("%s: server CPU over %d s at rest %.3f %% of a core (at most %.2f %%)\n", cpuOk ? "PASS" : "FAIL",
                restSeconds, serverPercent, kServerCpuBudget);
    // The process's own CPU over the whole run, the presses included.
    std::printf("game side, whole run: %.2f s of CPU\n", cpuSeconds(QCoreApplication::applicationPid()));
    output.reset();
    return quietOk && suspended && cpuOk ? 0 : 1;
}
