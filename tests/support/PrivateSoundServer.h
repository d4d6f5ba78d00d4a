#pragma once

#include "ScopedEnvironment.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

// A PulseAudio daemon of the test's own: a null sink named "speakers", its
// socket in a temporary folder, never the machine's server. While it lives,
// PULSE_SERVER points this process's clients at it.
class PrivateSoundServer {
public:
    // 'extraModules' are loaded after the sink, e.g. "module-suspend-on-idle timeout=1".
    explicit PrivateSoundServer(const QStringList& extraModules = {});
    ~PrivateSoundServer();
    PrivateSoundServer(const PrivateSoundServer&) = delete;
    PrivateSoundServer& operator=(const PrivateSoundServer&) = delete;

    // False when pulseaudio is not installed.
    static bool isInstalled();
    // The daemon answers.
    bool isUp() const { return up_; }
    QByteArray address() const;
    qint64 processId() const { return daemon_.processId(); }
    // pactl's output for the given arguments, against this server.
    QString pactl(const QStringList& arguments) const;
    // The sink's state as `pactl list short sinks` gives it: RUNNING, IDLE, SUSPENDED.
    QString sinkState() const;

private:
    QTemporaryDir dir_;
    QProcess daemon_;
    bool up_ = false;
    std::unique_ptr<ScopedEnvironment> server_;
};

// What reaches the server's speakers, recorded from their monitor with parec.
class SpeakerRecording {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int kRate = 44100;

    // Records at the server of the given address, "speakers" its sink.
    explicit SpeakerRecording(const QByteArray& server);
    ~SpeakerRecording();
    SpeakerRecording(const SpeakerRecording&) = delete;
    SpeakerRecording& operator=(const SpeakerRecording&) = delete;

    // Whether the first frames have come within 'timeout': parec takes a
    // while to start delivering.
    bool startsRecording(std::chrono::milliseconds timeout);
    // Takes in what has been recorded so far.
    void drain();
    // When the first frame louder than 'threshold' recorded from now on
    // reached the speakers, at the latest: the arrival of its read less the
    // frames read after it. Nothing when none came within 'timeout'.
    std::optional<Clock::time_point> nextLoudFrame(int threshold, std::chrono::milliseconds timeout);

private:
    // Reads what has come; the number of frames it held.
    qint64 readSome(int waitMilliseconds);

    QProcess parec_;
    QByteArray pending_;
    std::vector<qint16> read_;
};
