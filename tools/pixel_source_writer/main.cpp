// Writes pictures as a C++ source of ready 32-bit pixels, so the program
// draws them where they lie, with nothing decoded or copied at start.
// Usage: pixel_source_writer OUTPUT.cpp PICTURE.bmp...
// The table kLayoutPixels lists the pictures in the order given.
#include <QFile>
#include <QImage>
#include <cstdio>

namespace {

constexpr int kPixelsPerLine = 8;

QByteArray pixelArray(const QString& name, const QImage& image)
{
    QByteArray text = "alignas(16) const quint32 " + name.toLatin1() + "[] = {";
    int written = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            text += (written++ % kPixelsPerLine == 0) ? "\n    " : " ";
            text += "0x" + QByteArray::number(row[x] | 0xff000000u, 16) + ",";
        }
    }
    return text + "\n};\n";
}

bool writeSource(const QString& outputPath, const QStringList& picturePaths)
{
    QByteArray source = "// Written by the build from the layout pictures; do not edit.\n"
                        "#include \"layout_picture_pixels.h\"\n\nnamespace {\n\n";
    QByteArray table = "extern const LayoutPixels kLayoutPixels[] = {\n";
    for (int i = 0; i < picturePaths.size(); ++i) {
        const QImage image = QImage(picturePaths[i], "BMP").convertToFormat(QImage::Format_RGB32);
        if (image.isNull()) {
            std::fprintf(stderr, "pixel_source_writer: cannot read %s\n", qPrintable(picturePaths[i]));
            return false;
        }
        const QString name = QStringLiteral("picture%1").arg(i);
        source += pixelArray(name, image) + "\n";
        table += QStringLiteral("    {%1, %2, %3},\n").arg(image.width()).arg(image.height()).arg(name).toLatin1();
    }
    source += "} // namespace\n\n" + table + "};\n";
    QFile output(outputPath);
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate) || output.write(source) != source.size()) {
        std::fprintf(stderr, "pixel_source_writer: cannot write %s\n", qPrintable(outputPath));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp PICTURE.bmp...\n", argv[0]);
        return 2;
    }
    QStringList picturePaths;
    for (int i = 2; i < argc; ++i)
        picturePaths << QString::fromLocal8Bit(argv[i]);
    return writeSource(QString::fromLocal8Bit(argv[1]), picturePaths) ? 0 : 1;
}
