#pragma once

#include <QFont>

// The font the layout names. It is kept as named and mapped to an installed
// Japanese font, so no Japanese text is drawn as boxes.
QFont layoutFont(int characterHeight, bool bold = false, bool italic = false, bool underline = false);
