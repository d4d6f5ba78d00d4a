#include "layout_pictures.h"

#include <QResource>
#include <QString>

// Q_INIT_RESOURCE must be used outside any namespace.
void initLayoutPictures() { Q_INIT_RESOURCE(layout_pictures); }

namespace {

// The names the media generator gives the files.
QString resourcePath(LayoutPicture picture)
{
    static const char* const names[] = {"P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8", "P9", "P10", "icon"};
    return QStringLiteral(":/layout/%1.bmp").arg(QLatin1String(names[int(picture)]));
}

} // namespace

QImage layoutPicture(LayoutPicture picture)
{
    initLayoutPictures();
    return QImage(resourcePath(picture), "BMP");
}

QByteArray layoutPictureBytes(LayoutPicture picture)
{
    initLayoutPictures();
    const QResource resource(resourcePath(picture));
    if (resource.compressionAlgorithm() != QResource::NoCompression)
        return resource.uncompressedData();
    // Stored as it is: the bytes are read where they lie, not copied.
    return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), resource.size());
}
