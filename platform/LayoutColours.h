#pragma once

#include <QColor>

// The colours the layout names, as the windows paint them.
namespace LayoutColour {
inline const QColor kWhite(255, 255, 255);
inline const QColor kYellow(255, 255, 0);
inline const QColor kRed(255, 0, 0);
inline const QColor kGreen(0, 128, 0);
inline const QColor kBlue(0, 0, 255);
inline const QColor kPurple(128, 0, 128);
}  // namespace LayoutColour
