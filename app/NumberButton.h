#pragma once

#include "ColouredButton.h"

// A number button of the board. While it cannot be pressed (the title, an
// animation, an ended board) it still shows as it is, but the keyboard's Tab
// passes it over and a screen reader is offered nothing to do with it.
class NumberButton : public ColouredButton {
    Q_OBJECT
public:
    explicit NumberButton(QWidget* parent);

    bool isLive() const { return live_; }
    void setLive(bool live);

private:
    bool live_ = true;
    Qt::FocusPolicy liveFocusPolicy_;
};
