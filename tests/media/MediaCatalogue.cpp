/*
 * Builds the list of expected media files that the tests filter for their cases, and reads those
 * files from the build folder. Small helpers fill in the fields that matter for one sort of file
 * and leave the others at their defaults, which mean that no such rule applies. Paths are string
 * literals, so the pointers in the entries stay valid for the whole run.
 */
#include "MediaCatalogue.h"

#include <QFile>
#include <cctype>

namespace {

MediaFile picture(const char* path, int width, int height, Key key = Key::None)
{
    MediaFile file{path, Kind::Bitmap};
    file.width = width;
    file.height = height;
    file.key = key;
    return file;
}

// A white-keyed picture that must also have no white inside the figure.
MediaFile figure(const char* path, int width, int height)
{
    MediaFile file = picture(path, width, height, Key::White);
    file.keyOnlyAroundFigure = true;
    return file;
}

MediaFile mask(const char* path, int width, int height, const char* sprite)
{
    MediaFile file = picture(path, width, height);
    file.maskOf = sprite;
    return file;
}

// Takes the entry by value, so the original stays as it was. The old path has to be saved in
// sameBytesAs before it is overwritten; size, key and maskOf carry over.
MediaFile copy(MediaFile original, const char* path)
{
    original.sameBytesAs = original.path;
    original.path = path;
    return original;
}

MediaFile sound(const char* path, double seconds, double toleranceSeconds)
{
    MediaFile file{path, Kind::Wave};
    file.seconds = seconds;
    file.toleranceSeconds = toleranceSeconds;
    return file;
}

// Icons are square, so one size does for both sides; 0 leaves the size open, as for the contact
// sheet.
MediaFile png(const char* path, int size)
{
    MediaFile file{path, Kind::Png};
    file.width = file.height = size;
    return file;
}

} // namespace

const std::vector<MediaFile>& mediaCatalogue()
{
    // Built on the first call and shared afterwards, so the returned reference stays valid.
    static const std::vector<MediaFile> files = [] {
        const MediaFile p1 = picture("media/layout/P1.bmp", 350, 468);
        const MediaFile p7 = picture("media/layout/P7.bmp", 345, 91);
        const MediaFile p8 = mask("media/layout/P8.bmp", 345, 91, "media/layout/P7.bmp");
        MediaFile clearMask = copy(p8, "data/clearMask.bmp");
        // The copy still names P7 as its sprite; its partner in the data folder is clear.bmp.
        clearMask.maskOf = "data/clear.bmp";
        return std::vector<MediaFile>{
            p1,
            picture("media/layout/P2.bmp", 58, 100),
            mask("media/layout/P3.bmp", 58, 100, "media/layout/P2.bmp"),
            figure("media/layout/P4.bmp", 178, 178),
            picture("media/layout/P5.bmp", 178, 153, Key::Black),
            picture("media/layout/P6.bmp", 388, 82, Key::Black),
            p7,
            p8,
            picture("media/layout/P9.bmp", 465, 74, Key::Black),
            picture("media/layout/P10.bmp", 368, 56),
            picture("media/layout/icon.bmp", 48, 48),
            copy(p1, "data/Haikei.bmp"),
            picture("data/Haikei2.bmp", 506, 468),
            picture("data/GC.bmp", 465, 91),
            mask("data/GCMask.bmp", 465, 91, "data/GC.bmp"),
            copy(p7, "data/clear.bmp"),
            clearMask,
            sound("data/missile1.wav", 1.0, 0.25),
            sound("data/bell03.wav", 1.75, 0.25),
            sound("data/bellpeal.wav", 2.5, 0.5),
            sound("data/explod11.wav", 1.5, 0.25),
            png("media/layout/icon-48.png", 48),
            png("media/layout/icon-64.png", 64),
            png("media/layout/icon-128.png", 128),
            png("media/layout/icon-256.png", 256),
            png("media/contact-sheet.png", 0),
        };
    }();
    return files;
}

QString builtPath(const char* path) { return QStringLiteral(MEDIA_BUILD_DIR "/") + QString::fromUtf8(path); }

QByteArray builtBytes(const char* path)
{
    QFile file(builtPath(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void PrintTo(const MediaFile& file, std::ostream* out) { *out << file.path; }

std::string testNameOf(const MediaFile& file)
{
    std::string name = file.path;
    // Test names may hold only letters, digits and underscores: "media/layout/icon-48.png" becomes
    // "media_layout_icon_48_png". The cast is needed because isalnum is undefined for negative
    // values.
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}
