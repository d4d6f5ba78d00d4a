#include "GraphicControl.h"

#include "FormCanvas.h"

GraphicControl::GraphicControl(FormCanvas& canvas, const QRect& bounds)
    : canvas_(canvas), bounds_(bounds)
{
    canvas_.addControl(this);
}

GraphicControl::~GraphicControl()
{
    canvas_.removeControl(this);
}

void GraphicControl::setVisible(bool visible)
{
    if (visible_ == visible)
        return;
    visible_ = visible;
    canvas_.update(paintedArea());
}

void GraphicControl::setLeft(int left)
{
    setBounds(QRect(left, top(), width(), height()));
}

void GraphicControl::setTop(int top)
{
    setBounds(QRect(left(), top, width(), height()));
}

void GraphicControl::setWidth(int width)
{
    setBounds(QRect(left(), top(), width, height()));
}

void GraphicControl::setHeight(int height)
{
    setBounds(QRect(left(), top(), width(), height));
}

void GraphicControl::setBounds(const QRect& bounds)
{
    if (bounds_ == bounds)
        return;
    if (visible_)
        canvas_.update(paintedArea());
    bounds_ = bounds;
    invalidate();
}

void GraphicControl::invalidate()
{
    if (visible_)
        canvas_.update(paintedArea());
}
