#include "layout_pictures.h"

// Q_INIT_RESOURCE must be used outside any namespace.
void initLayoutPictures() { Q_INIT_RESOURCE(layout_pictures); }

QImage layoutPicture(const QString& id)
{
    initLayoutPictures();
    return QImage(QStringLiteral(":/layout/%1.bmp").arg(id), "BMP");
}
