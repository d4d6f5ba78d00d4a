#pragma once

#include "ColouredButton.h"

// A button of the board, a number button or the end-of-board button. While
// it cannot act (a number button at the title, during an animation, on an
// ended board; the end-of-board button in play) it still shows as it is, but
// the keyboard's Tab passes it over and a screen reader is offered nothing to
// do with it.
class BoardButton : public ColouredButton {
    Q_OBJECT
public:
    explicit BoardButton(QWidget* parent);

    bool isLive() const { return live_; }
    void setLive(bool live);

private:
    bool live_ = true;
    Qt::FocusPolicy liveFocusPolicy_;
};
