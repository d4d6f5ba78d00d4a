#pragma once

#include <QString>

// The application's title: the main window's caption and the error box's.
inline const QString kApplicationTitle = QStringLiteral("ズモナッパ");
