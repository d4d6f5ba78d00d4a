/*
 * Hands tests the canvas, logo and labels that the dialog holds, read from it at each call and not
 * copied beforehand.
 */
#pragma once

#include "VersionDialog.h"

// For tests only: what is inside the version dialog.
class VersionDialogProbe {
public:
    explicit VersionDialogProbe(VersionDialog& dialog) : dialog_(dialog) {}

    VersionDialog& dialog() const { return dialog_; }
    FormCanvas* canvas() const { return dialog_.canvas_; }
    PictureControl* logo() const { return dialog_.logo_; }
    TextLabel* titleLabel() const { return dialog_.titleLabel_; }
    TextLabel* linkLabel() const { return dialog_.linkLabel_; }

private:
    // A reference, so the dialog must outlive the probe.
    VersionDialog& dialog_;
};
