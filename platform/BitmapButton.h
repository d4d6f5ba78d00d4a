#pragma once

#include <QColor>
#include <QPushButton>
#include <optional>

// A push button with a font colour of its own.
class BitmapButton : public QPushButton {
    Q_OBJECT
public:
    explicit BitmapButton(QWidget* parent);

    QColor fontColor() const;
    void setFontColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QColor> fontColor_;
};
