#pragma once

// Qt aborts the program (exit code 134, a core dump, a message meant for
// developers) when no window system can be reached, as with no display. While
// an ExitWithoutDisplay lives, that failure ends the program instead with
// exit code 1 and one message to the player on standard error. Qt's own
// messages meanwhile are held back, and passed on if the window system comes
// up. Create it just before the QApplication and end it just after.
class ExitWithoutDisplay {
public:
    ExitWithoutDisplay();
    ~ExitWithoutDisplay();
    ExitWithoutDisplay(const ExitWithoutDisplay&) = delete;
    ExitWithoutDisplay& operator=(const ExitWithoutDisplay&) = delete;
};
