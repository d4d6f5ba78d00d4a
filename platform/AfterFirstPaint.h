#pragma once

#include <functional>

class QWidget;

// Runs the action once, from the event loop, when the widget has been painted
// for the first time: work that would only delay the window's first look waits
// there. The action is dropped if the widget goes first.
void runAfterFirstPaint(QWidget& widget, std::function<void()> action);
