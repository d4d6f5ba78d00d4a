#pragma once

#include <QByteArray>
#include <QString>
#include <ostream>
#include <string>
#include <vector>

// Every file the media generator writes, with what each must be.

enum class Kind { Bitmap, Wave, Png };

// The colour a picture control leaves undrawn: its bottom-left pixel's.
enum class Key { None, White, Black };

struct MediaFile {
    const char* path; // relative to the build folder
    Kind kind;
    int width = 0, height = 0; // 0: any size
    Key key = Key::None;
    bool keyOnlyAroundFigure = false; // no key-coloured pixel enclosed by the figure
    const char* maskOf = nullptr;      // this picture is the mask of that sprite
    const char* sameBytesAs = nullptr; // this file is a copy of that one
    double seconds = 0, toleranceSeconds = 0;
};

const std::vector<MediaFile>& mediaCatalogue();

// The catalogue's entries that satisfy `wanted`.
template <typename Predicate>
std::vector<MediaFile> catalogueWhere(Predicate wanted)
{
    std::vector<MediaFile> chosen;
    for (const MediaFile& file : mediaCatalogue())
        if (wanted(file))
            chosen.push_back(file);
    return chosen;
}

// Absolute path of a catalogue path in the build folder.
QString builtPath(const char* path);

// The contents of a built file; empty when it is missing.
QByteArray builtBytes(const char* path);

// Failure messages name the file, not the entry's bytes.
void PrintTo(const MediaFile& file, std::ostream* out);

// A readable test name for a catalogue entry ("data_bell03_wav").
std::string testNameOf(const MediaFile& file);
