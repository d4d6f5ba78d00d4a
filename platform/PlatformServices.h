#pragma once

#include <QString>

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
    QString programFilePath;  // full path of the running program file
};
