// Any bytes as a bitmap file, read through the game's file reader: the header
// check, the read no further than the header says and the decode, then the
// picture in an auto-sized, transparent control, painted once.
#include "AppError.h"
#include "BitmapFile.h"
#include "FormCanvas.h"
#include "InputFile.h"
#include "PictureControl.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstdint>
#include <cstdlib>

namespace {

const QRect kControlBounds(8, 8, 345, 91);
const QSize kCanvasSize(506, 414);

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

    FormCanvas canvas(Qt::black);
    PictureControl control(canvas, kControlBounds, {true, true, false});
    control.setPicture(image);
    if (!image.isNull() && control.bounds().size() != image.size())
        std::abort();  // auto-size must take the picture's size
    // A picture larger than the screen is not painted: that repeats the same
    // per-pixel work over up to 16 million pixels, and would leave the fuzzer
    // a few inputs a second.
    if (image.width() * qint64(image.height()) > kCanvasSize.width() * qint64(kCanvasSize.height()))
        return 0;

    // One screen for every input: making a new one each time cost more than
    // the rest of the run.
    static QImage screen(kCanvasSize, QImage::Format_RGB32);
    screen.fill(Qt::black);
    QPainter painter(&screen);
    control.paint(painter);
    return 0;
}
