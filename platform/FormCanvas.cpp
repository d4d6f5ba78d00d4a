/*
 * Keeps a list of windowless controls that add and remove themselves, and stands in for the window
 * system on their behalf. Painting walks the list forwards and hit testing walks it backwards, so
 * the control drawn last is also the first to be found. Mouse events and a screen reader's press
 * both end in the canvas's signals, which carry the control concerned. The list order is thus the
 * stacking order, and removal preserves it.
 */
#include "FormCanvas.h"

#include "AccessibleCanvas.h"
#include "GraphicControl.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <iterator>

FormCanvas::FormCanvas(const QColor& background, QWidget* parent) : QWidget(parent)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, background);
    setPalette(palette);
    // Qt fills a child widget with its Window colour only when this is set.
    setAutoFillBackground(true);
    AccessibleCanvas::install();
}

FormCanvas::~FormCanvas()
{
    // Each control takes itself off the list as it goes.
    while (!controls_.empty())
        delete controls_.back();
}

void FormCanvas::addControl(GraphicControl* control)
{
    controls_.push_back(control);
}

void FormCanvas::removeControl(GraphicControl* control)
{
    controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
}

void FormCanvas::repaintNow(const QRect& area)
{
    repaint(area);
}

void FormCanvas::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const GraphicControl* control : controls_) {
        if (control->visible() && control->paintedArea().intersects(event->rect())) {
            // Saving and restoring keeps one control's clip, pen or transform from reaching the
            // next.
            painter.save();
            painter.setClipRect(control->paintedArea());
            control->paint(painter);
            painter.restore();
        }
    }
}

GraphicControl* FormCanvas::controlAt(const QPoint& point) const
{
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        // Tests bounds(), not paintedArea(), so what a control draws past its bounds does not
        // catch the mouse.
        if ((*it)->visible() && (*it)->bounds().contains(point))
            return *it;
    }
    return nullptr;
}

std::vector<GraphicControl*> FormCanvas::accessibleControls() const
{
    std::vector<GraphicControl*> exposed;
    std::copy_if(controls_.begin(), controls_.end(), std::back_inserter(exposed), [](GraphicControl* control) {
        return control->accessibleFacts().role != QAccessible::NoRole;
    });
    return exposed;
}

void FormCanvas::pressControl(GraphicControl* control)
{
    emit clicked(control);
}

void FormCanvas::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    emit mouseMoved(controlAt(point), point);
}

void FormCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    // Qt sends the release to the widget that was pressed even if the pointer has since left it,
    // so a release outside is dropped. Over the background the signal carries nullptr.
    if (event->button() == Qt::LeftButton && rect().contains(point))
        emit clicked(controlAt(point));
}
