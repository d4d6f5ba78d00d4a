#pragma once

#include <QWidget>
#include <vector>

class GraphicControl;

// The client area of a form: owns its windowless controls and paints them in
// creation order over its background colour; child widgets lie above them. Mouse
// events are told with the topmost visible control under the pointer.
class FormCanvas : public QWidget {
    Q_OBJECT
public:
    explicit FormCanvas(const QColor& background, QWidget* parent = nullptr);
    ~FormCanvas() override;  // destroys the controls still on it

    void addControl(GraphicControl* control);
    void removeControl(GraphicControl* control);

    // Paints the given area on screen at once, not at the next event loop turn.
    void repaintNow(const QRect& area);

    // The topmost visible control at 'point', or nullptr over the background.
    GraphicControl* controlAt(const QPoint& point) const;

    // The controls a screen reader sees (those with a role), in creation order.
    std::vector<GraphicControl*> accessibleControls() const;
    // A click on 'control' told without the mouse, as a screen reader's press.
    void pressControl(GraphicControl* control);

signals:
    void mouseMoved(GraphicControl* control, const QPoint& point);
    void clicked(GraphicControl* control);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::vector<GraphicControl*> controls_;
};
