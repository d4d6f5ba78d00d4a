#pragma once

#include "EffectSounds.h"
#include "FileDialog.h"
#include "LinkOpener.h"
#include "MessageBoxes.h"
#include "PlatformServices.h"
#include "RandomSource.h"
#include "SongDevice.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <random>
#include <vector>

// Message boxes answered from a script; every box shown is kept. With the
// script empty, a box is answered with its default button.
class ScriptedMessageBoxes : public MessageBoxes {
public:
    BoxButton show(const MessageBoxRequest& request) override;
    std::vector<MessageBoxRequest> shown;
    std::deque<BoxButton> answers;
    std::function<void(const MessageBoxRequest&)> whileOpen;  // runs as if inside the modal wait
};

class ScriptedFileDialog : public FileDialog {
public:
    std::optional<QString> openFile(const OpenFileRequest& request) override;
    std::vector<OpenFileRequest> requests;
    std::optional<QString> answer;
};

// Keeps every command string in order, with the call it came through.
class RecordingSongDevice : public SongDevice {
public:
    unsigned mciSendString(const QString& command, char* reply, unsigned length) override;
    unsigned mciExecute(const QString& command) override;

    QStringList sent;  // "send: <command>" or "execute: <command>"
    std::function<unsigned(const QString& command, char* reply, unsigned length)> respond;
    MessageBoxes* boxes = nullptr;  // where a failing mciExecute shows its error
};

class RecordingEffectSounds : public EffectSounds {
public:
    void play(const QString& path) override { played.push_back(path); }
    QStringList played;
};

class RecordingLinkOpener : public LinkOpener {
public:
    void open(const QString& address) override { opened.push_back(address); }
    QStringList opened;
};

// A seeded generator that counts its reseeds.
class SeededRandom : public RandomSource {
public:
    SeededRandom() : engine_(1) {}
    void reseedFromClock() override { ++reseeds; }
    int draw(int n) override { return std::uniform_int_distribution<int>(0, n - 1)(engine_); }
    int reseeds = 0;

private:
    std::mt19937 engine_;
};

// One set of fakes, handed to the windows as their services.
struct FakeServices {
    ScriptedMessageBoxes boxes;
    ScriptedFileDialog fileDialog;
    RecordingSongDevice songDevice;
    RecordingEffectSounds effectSounds;
    RecordingLinkOpener linkOpener;
    SeededRandom random;

    PlatformServices services(std::function<QString()> programFilePath)
    {
        songDevice.boxes = &boxes;
        return {boxes, fileDialog, songDevice, effectSounds, linkOpener, random, programFilePath};
    }
};
