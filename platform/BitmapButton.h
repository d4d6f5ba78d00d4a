#pragma once

#include <QColor>
#include <QPushButton>
#include <optional>

// A push button with a tag and a font colour of its own.
class BitmapButton : public QPushButton {
    Q_OBJECT
public:
    explicit BitmapButton(QWidget* parent);

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    QColor fontColor() const;
    void setFontColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int tag_ = 0;
    std::optional<QColor> fontColor_;
};
