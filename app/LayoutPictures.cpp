/*
 * Loads a window picture as a BMP resource by its id.
 */
#include "LayoutPictures.h"

#include "layout_pictures.h"

QImage layoutPicture(const QString& id)
{
    initLayoutPictures();
    return QImage(QStringLiteral(":/layout/%1.bmp").arg(id), "BMP");
}
