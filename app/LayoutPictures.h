#pragma once

#include <QImage>
#include <QString>

// A picture the windows carry, by its id ("P1" ... "P10", "icon").
QImage layoutPicture(const QString& id);
