#pragma once

class QDialog;

// Runs the dialog in its own modal loop, then gives the keyboard back to the
// window it came from. A window manager would do that itself; without one,
// X gives the keyboard to no one, and the game's keys would go unheard.
int execReturningFocus(QDialog& dialog);
