#pragma once

#include <QImage>

// The program's icon: the character's face on white, opaque, size × size.
QImage drawIcon(int size);
