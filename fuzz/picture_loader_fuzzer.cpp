// Any bytes as a bitmap file, read through the game's file reader: the header
// check, the read no further than the header says and the decode, then the
// picture as an auto-sized, transparent picture of the playfield, painted once.
#include "AppError.h"
#include "BitmapFile.h"
#include "InputFile.h"
#include "Playfield.h"

#include <QApplication>
#include <QImage>
#include <cstdint>
#include <cstdlib>

namespace {

const QRect kControlBounds(8, 8, 345, 91);
const QSize kClientSize(506, 414);

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QImage image;
    try {
        image = readBitmapFile(writeInputFile(data, size, QStringLiteral("picture.bmp")));
    } catch (const AppError&) {
        return 0;
    }

    // One playfield and one screen for every input: making new ones each
    // time cost more than the rest of the run.
    static Playfield playfield(nullptr);
    playfield.resize(kClientSize);
    playfield.setOptions(Playfield::Explosion, PictureOption::AutoSize | PictureOption::Transparent);
    playfield.place(Playfield::Explosion, kControlBounds, image, true);
    if (!image.isNull() && playfield.picture(Playfield::Explosion).bounds.size() != image.size())
        std::abort();  // auto-size must take the picture's size
    // A picture larger than the screen is not painted: that repeats the same
    // per-pixel work over up to 16 million pixels, and would leave the fuzzer
    // a few inputs a second.
    if (image.width() * qint64(image.height()) > kClientSize.width() * qint64(kClientSize.height()))
        return 0;

    static QImage screen(kClientSize, QImage::Format_RGB32);
    screen.fill(Qt::black);
    playfield.render(&screen);
    return 0;
}
