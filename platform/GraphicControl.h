#pragma once

#include "AccessibleFacts.h"

#include <QRect>

class FormCanvas;
class QAccessibleInterface;
class QPainter;

// A windowless control painted by its canvas, in creation order, under every
// child window (the buttons).
class GraphicControl {
public:
    GraphicControl(FormCanvas& canvas, const QRect& bounds);
    virtual ~GraphicControl();
    GraphicControl(const GraphicControl&) = delete;
    GraphicControl& operator=(const GraphicControl&) = delete;

    bool visible() const { return visible_; }
    void setVisible(bool visible);
    int left() const { return bounds_.left(); }
    int top() const { return bounds_.top(); }
    int width() const { return bounds_.width(); }
    int height() const { return bounds_.height(); }
    QRect bounds() const { return bounds_; }
    void setLeft(int left);
    void setTop(int top);
    void setWidth(int width);
    void setHeight(int height);

    const AccessibleFacts& accessibleFacts() const { return accessibleFacts_; }
    // Tells a screen reader, if one listens, of each fact that changed.
    void setAccessibleFacts(AccessibleFacts facts);
    // The control as a screen reader sees it, made on first use.
    QAccessibleInterface* accessibleInterface();

    virtual void paint(QPainter& painter) const = 0;
    // Where paint() may draw: the bounds, unless the control draws past them.
    virtual QRect paintedArea() const { return bounds_; }

    FormCanvas& canvas() const { return canvas_; }

protected:
    void setBounds(const QRect& bounds);
    void invalidate();  // schedules a repaint of the control's area

private:
    void notifyAccessibility(QAccessible::Event change);

    FormCanvas& canvas_;
    QRect bounds_;
    bool visible_ = true;
    AccessibleFacts accessibleFacts_;
    QAccessible::Id accessibleId_ = 0;  // 0 until a screen reader first asks
};
