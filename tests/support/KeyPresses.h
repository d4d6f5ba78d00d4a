#pragma once

#include <Qt>

// Presses and releases a key as the keyboard does: to the focus widget of the
// active window, or the window itself, through Qt's shortcuts first. A held
// key's repeat comes as a press alone.
void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void pressRepeatedKey(Qt::Key key);
