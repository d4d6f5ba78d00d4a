#pragma once

#include <QString>

#include <functional>

class MessageBoxes;
class FileDialog;
class SongDevice;
class EffectSounds;
class LinkOpener;
class RandomSource;

// Everything the windows reach outside themselves through. The program hands
// in the real services, tests hand in recording and scripted ones.
struct PlatformServices {
    MessageBoxes& messageBoxes;
    FileDialog& fileDialog;
    SongDevice& songDevice;
    EffectSounds& effectSounds;
    LinkOpener& linkOpener;
    RandomSource& random;
    // Full path of the running program file as it is now, asked at each use.
    std::function<QString()> programFilePath;
};
