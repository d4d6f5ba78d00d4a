#pragma once

#include <QImage>

// The character's face on a transparent ground, size × size: the icon the
// desktop shows in its menus and panels, on light and dark themes alike.
QImage drawThemeIcon(int size);

// The program's icon: the same face on white, opaque, size × size.
QImage drawIcon(int size);
