#pragma once

#include <QColor>
#include <QLabel>

// A label drawn as the layout's labels are: its text from its top-left
// corner in one colour, over what lies beneath unless it has a background of
// its own. It sizes itself to its text; with word wrap its width stays and a
// word wider than it shows whole. A bold face the font lacks is smeared by
// hand, as the font engine does not embolden large outlines.
class CaptionLabel : public QLabel {
    Q_OBJECT
public:
    CaptionLabel(const QPoint& topLeft, int wrapWidth, const QString& caption, const QFont& font,
                 const QColor& colour, QWidget* parent);

    QString caption() const { return text(); }
    void setCaption(const QString& caption);
    QColor colour() const { return colour_; }
    void setColour(const QColor& colour);
    void setBackground(const QColor& background);  // makes the label opaque

    // A link: the pointer over it lights it, a left click or a screen
    // reader's press emits pressed(). Tab reaches it; then it shows lit and
    // framed, and Enter or Space presses it.
    bool isLink() const { return link_; }
    void makeLink(const QColor& hoverColour);

signals:
    void pressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fitToText();
    int textFlags() const;
    QRect textArea() const;

    QPoint topLeft_;
    int wrapWidth_;  // 0: no wrap
    QColor colour_;
    QColor background_;  // invalid while transparent
    int boldSpread_;     // extra pixels a bold face without a bold style is smeared by
    bool link_ = false;
    QColor hoverColour_;
};
