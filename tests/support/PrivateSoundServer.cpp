/*
 * Runs a sound daemon as a child process with its socket in a temporary folder, and records what
 * its null sink plays. The constructor starts the daemon and polls it through pactl() until it
 * answers, then points PULSE_SERVER at its socket; the destructor undoes this in reverse. A
 * recording runs parec as a second child, and its waits and drain() all take their frames from
 * readSome(), which replaces read_ each time. Frames one call has taken are therefore gone for the
 * next.
 */
#include "PrivateSoundServer.h"

#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <cstdlib>

namespace {

constexpr int kStartMilliseconds = 10000;

QProcessEnvironment environmentFor(const QString& dir)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PULSE_RUNTIME_PATH"), dir);
    environment.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:%1/native").arg(dir));
    environment.insert(QStringLiteral("HOME"), dir);
    return environment;
}

}  // namespace

bool PrivateSoundServer::isInstalled()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty();
}

PrivateSoundServer::PrivateSoundServer(const QStringList& extraModules)
{
    // Staying in the foreground keeps the daemon this QProcess's own child, so terminate() reaches
    // it. -n skips the default startup script, leaving just the modules given here, and the idle
    // time of -1 keeps the daemon running without clients.
    QStringList arguments{QStringLiteral("--daemonize=no"), QStringLiteral("-n"), QStringLiteral("--exit-idle-time=-1"),
                          QStringLiteral("--use-pid-file=no"), QStringLiteral("-L"),
                          QStringLiteral("module-null-sink sink_name=speakers"), QStringLiteral("-L"),
                          QStringLiteral("module-native-protocol-unix socket=%1/native auth-anonymous=1").arg(dir_.path())};
    for (const QString& module : extraModules)
        arguments << QStringLiteral("-L") << module;
    daemon_.setProcessEnvironment(environmentFor(dir_.path()));
    daemon_.setStandardErrorFile(QProcess::nullDevice());
    daemon_.start(QStringLiteral("pulseaudio"), arguments);
    if (!daemon_.waitForStarted(kStartMilliseconds))
        return;
    for (int waited = 0; waited < kStartMilliseconds && !up_; waited += 50) {
        // The socket's file can exist before the daemon answers, so pactl has to succeed as well;
        // until the file is there, no pactl is started.
        up_ = QFile::exists(dir_.filePath(QStringLiteral("native"))) && !pactl({QStringLiteral("info")}).isEmpty();
        if (!up_)
            QThread::msleep(50);
    }
    // Set even when the daemon never answered, so this process's clients still aim at the
    // temporary socket; only a daemon that could not be started leaves the variable as it was.
    server_ = std::make_unique<ScopedEnvironment>("PULSE_SERVER", address());
}

PrivateSoundServer::~PrivateSoundServer()
{
    server_.reset();
    daemon_.terminate();
    // Gives the daemon three seconds to end by itself before killing it; the last wait collects
    // the killed process.
    if (!daemon_.waitForFinished(3000))
        daemon_.kill();
    daemon_.waitForFinished(1000);
}

QByteArray PrivateSoundServer::address() const
{
    return "unix:" + QFile::encodeName(dir_.path()) + "/native";
}

QString PrivateSoundServer::pactl(const QStringList& arguments) const
{
    QProcess process;
    process.setProcessEnvironment(environmentFor(dir_.path()));
    process.start(QStringLiteral("pactl"), arguments);
    // A timeout, a failed start and a non-zero exit code all give an empty string, which the
    // constructor's loop takes as not up yet.
    if (!process.waitForFinished(5000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString PrivateSoundServer::sinkState() const
{
    // Takes the last tab-separated field of the first line, so a line ending in a tab and IDLE
    // gives "IDLE". Empty output splits into one empty field and gives an empty state.
    const QStringList fields = pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sinks")})
                                   .split(QLatin1Char('\n')).value(0).split(QLatin1Char('\t'));
    return fields.value(fields.size() - 1).trimmed();
}

SpeakerRecording::SpeakerRecording(const QByteArray& server)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PULSE_SERVER"), QString::fromUtf8(server));
    parec_.setProcessEnvironment(environment);
    // The raw format fixed here, two channels of 16 bits, is what readSome() relies on when it
    // counts 4 bytes to a frame.
    parec_.start(QStringLiteral("parec"),
                 {QStringLiteral("-d"), QStringLiteral("speakers.monitor"), QStringLiteral("--raw"),
                  QStringLiteral("--format=s16le"), QStringLiteral("--rate=44100"), QStringLiteral("--channels=2"),
                  QStringLiteral("--latency-msec=1")});
    parec_.waitForStarted(5000);
}

SpeakerRecording::~SpeakerRecording()
{
    parec_.kill();
    parec_.waitForFinished(2000);
}

qint64 SpeakerRecording::readSome(int waitMilliseconds)
{
    parec_.waitForReadyRead(waitMilliseconds);
    pending_ += parec_.readAllStandardOutput();
    // A read can end inside a frame, so the odd bytes wait for the next one: of 10 bytes, 8 become
    // 4 samples or 2 frames, and 2 stay. The samples are copied out before remove(), which changes
    // the buffer 'data' points into.
    const qsizetype whole = pending_.size() - pending_.size() % 4;
    const auto* data = reinterpret_cast<const qint16*>(pending_.constData());
    read_.assign(data, data + whole / 2);
    pending_.remove(0, whole);
    return whole / 4;
}

bool SpeakerRecording::startsRecording(std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    // Gives up early when parec has exited, as no frames can come then.
    while (parec_.state() == QProcess::Running && Clock::now() < deadline) {
        if (readSome(10) > 0)
            return true;
    }
    return false;
}

void SpeakerRecording::drain()
{
    while (readSome(0) > 0) {
    }
}

std::optional<SpeakerRecording::Clock::time_point> SpeakerRecording::nextLoudFrame(int threshold,
                                                                                   std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
        const qint64 frames = readSome(5);
        const Clock::time_point arrived = Clock::now();
        for (qint64 frame = 0; frame < frames; ++frame) {
            // Either channel may be the loud one.
            if (std::abs(int{read_[std::size_t(2 * frame)]}) > threshold
                || std::abs(int{read_[std::size_t(2 * frame + 1)]}) > threshold)
                return arrived - std::chrono::microseconds((frames - frame) * 1'000'000LL / kRate);
        }
    }
    return std::nullopt;
}
