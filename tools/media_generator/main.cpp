// Draws every picture and synthesises every sound of the game.
//
//   media_generator DATA_DIR LAYOUT_DIR CONTACT_SHEET_PNG
//
// DATA_DIR receives the files the program loads at run time, LAYOUT_DIR the
// pictures embedded in the program (and the icon in PNG sizes), and the
// contact sheet shows every picture for review. The output is the same,
// byte for byte, on every run.

#include "banners.h"
#include "bmp_writer.h"
#include "character.h"
#include "contact_sheet.h"
#include "desert_scene.h"
#include "dsp.h"
#include "explosion.h"
#include "icon.h"
#include "lettering.h"
#include "missile.h"
#include "sounds.h"
#include "wav_writer.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>
#include <stdexcept>

namespace {

// Shared by all four sounds; -1 dBFS is about 0.89 of full scale.
constexpr double kPeakDbfs = -1.0;
constexpr int kIconSize = 48;
constexpr int kIconThemeSizes[] = {48, 64, 128, 256};

// Holds each picture once, so the bitmaps in both folders and the contact sheet come from the same
// images.
struct Pictures {
    QImage playfield, finalClearPlayfield;
    SpriteAndMask missile, clearBanner, finalClearBanner;
    QImage character, explosion, gameOver, title, credit, icon;
};

Pictures drawPictures()
{
    // Fills the fields by position, so the order must match Pictures; two swapped QImage entries
    // would still compile.
    return {drawPlayfield(),   drawFinalClearPlayfield(), drawMissile(), drawClearBanner(), drawFinalClearBanner(),
            drawCharacter(),   drawExplosion(),           drawGameOver(), drawTitle(),      drawCredit(),
            drawIcon(kIconSize)};
}

std::vector<NamedPicture> layoutPictures(const Pictures& p)
{
    // The names become file names in writeBitmaps, which adds .bmp.
    return {{"P1", p.playfield},         {"P2", p.missile.sprite},     {"P3", p.missile.mask}, {"P4", p.character},
            {"P5", p.explosion},         {"P6", p.gameOver},           {"P7", p.clearBanner.sprite},
            {"P8", p.clearBanner.mask},  {"P9", p.title},              {"P10", p.credit},      {"icon", p.icon}};
}

std::vector<NamedPicture> dataPictures(const Pictures& p)
{
    // Haikei, clear and clearMask repeat P1, P7 and P8 from the layout list; the other three go to
    // the data folder alone.
    return {{"Haikei", p.playfield},           {"Haikei2", p.finalClearPlayfield},
            {"GC", p.finalClearBanner.sprite}, {"GCMask", p.finalClearBanner.mask},
            {"clear", p.clearBanner.sprite},   {"clearMask", p.clearBanner.mask}};
}

void writeBitmaps(const std::vector<NamedPicture>& pictures, const QDir& dir)
{
    for (const NamedPicture& picture : pictures)
        writeBmp24(picture.image, dir.filePath(picture.name + ".bmp"));
}

void savePng(const QImage& image, const QString& path)
{
    // QImage::save reports failure by returning false; throwing lets main stop with exit code 1.
    if (!image.save(path, "PNG"))
        throw std::runtime_error("cannot write " + path.toStdString());
}

void writeIconSizes(const QDir& dir)
{
    // Each size is painted afresh rather than resized, and stays transparent, unlike the
    // white-backed bitmap named icon.
    for (int size : kIconThemeSizes)
        savePng(drawThemeIcon(size), dir.filePath(QString("icon-%1.png").arg(size)));
}

void writeSounds(const QDir& dir)
{
    writeWav16(fallingWhistle(), kSampleRate, kPeakDbfs, dir.filePath("missile1.wav"));
    writeWav16(bellStroke(), kSampleRate, kPeakDbfs, dir.filePath("bell03.wav"));
    writeWav16(bellPeal(), kSampleRate, kPeakDbfs, dir.filePath("bellpeal.wav"));
    // Here explosion() is the sound; the picture comes from drawExplosion().
    writeWav16(explosion(), kSampleRate, kPeakDbfs, dir.filePath("explod11.wav"));
}

// Pictures that are written twice (layout and data folder) appear once, named both ways.
std::vector<NamedPicture> contactSheetEntries(const Pictures& p)
{
    // Lists 14 entries: 11 layout and 6 data pictures less the 3 shared ones. A picture added to
    // either list must be added here too to appear on the sheet.
    return {{"P1 = data/Haikei.bmp", p.playfield},
            {"data/Haikei2.bmp", p.finalClearPlayfield},
            {"P2", p.missile.sprite},
            {"P3", p.missile.mask},
            {"P4", p.character},
            {"P5", p.explosion},
            {"icon", p.icon},
            {"P6", p.gameOver},
            {"P7 = data/clear.bmp", p.clearBanner.sprite},
            {"P8 = data/clearMask.bmp", p.clearBanner.mask},
            {"P9", p.title},
            {"P10", p.credit},
            {"data/GC.bmp", p.finalClearBanner.sprite},
            {"data/GCMask.bmp", p.finalClearBanner.mask}};
}

void makeFolder(const QString& path)
{
    // mkpath also makes missing parents and succeeds if the folder exists, so repeated runs work.
    if (!QDir().mkpath(path))
        throw std::runtime_error("cannot create " + path.toStdString());
}

void generate(const QDir& dataDir, const QDir& layoutDir, const QString& contactSheetPath)
{
    // Folders come first, so a path that cannot be created fails before any drawing.
    makeFolder(dataDir.path());
    makeFolder(layoutDir.path());
    makeFolder(QFileInfo(contactSheetPath).path());
    const Pictures pictures = drawPictures();
    writeBitmaps(layoutPictures(pictures), layoutDir);
    writeBitmaps(dataPictures(pictures), dataDir);
    writeIconSizes(layoutDir);
    writeSounds(dataDir);
    savePng(drawContactSheet(contactSheetEntries(pictures)), contactSheetPath);
}

} // namespace

int main(int argc, char** argv)
{
    // Must precede QGuiApplication, which picks its platform plugin when constructed; offscreen
    // needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Checked after QGuiApplication has removed the options it recognises: the program name and
    // three paths remain.
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s DATA_DIR LAYOUT_DIR CONTACT_SHEET_PNG\n", argv[0]);
        // Exit codes: 2 for wrong usage, 1 for a failure while generating, 0 for success.
        return 2;
    }
    try {
        generate(QDir(QString::fromLocal8Bit(argv[1])), QDir(QString::fromLocal8Bit(argv[2])),
                 QString::fromLocal8Bit(argv[3]));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "media_generator: %s\n", error.what());
        return 1;
    }
    return 0;
}
