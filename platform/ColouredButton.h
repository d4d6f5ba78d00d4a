#pragma once

#include <QColor>
#include <QKeySequence>
#include <QPushButton>
#include <optional>
#include <vector>

// A push button with a font colour of its own, framed in that colour while
// it has the keyboard focus.
class ColouredButton : public QPushButton {
    Q_OBJECT
public:
    explicit ColouredButton(QWidget* parent);

    QColor fontColor() const;
    void setFontColor(const QColor& color);

    // A key that clicks the button, as the mouse does, from anywhere in its
    // window and whichever widget has the focus, but only while the button is
    // shown and enabled. A held key's repeats do not click again.
    void addPressKey(const QKeySequence& key);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QColor> fontColor_;
    std::vector<int> pressKeyIds_;  // in the window's shortcut map
};
