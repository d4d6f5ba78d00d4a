/*
 * Presents a FormCanvas to assistive technology as one list of children: first its accessible
 * controls, then its child widgets. The calls that count, fetch and look up children share this
 * numbering and must change together. install registers the factory through which Qt creates the
 * interface.
 */
#include "AccessibleCanvas.h"

#include "FormCanvas.h"
#include "GraphicControl.h"

#include <algorithm>

namespace {

QAccessibleInterface* canvasInterface(const QString& className, QObject* object)
{
    // Qt tries an object's own class name and then those of its base classes, so a class derived
    // from FormCanvas can match here too.
    if (className == QLatin1String("FormCanvas") && object && object->isWidgetType())
        return new AccessibleCanvas(static_cast<FormCanvas*>(object));
    return nullptr;
}

} // namespace

AccessibleCanvas::AccessibleCanvas(FormCanvas* canvas) : QAccessibleWidget(canvas, QAccessible::Client) {}

void AccessibleCanvas::install()
{
    // The static initializer runs once, so repeated calls do not register the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(canvasInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

FormCanvas* AccessibleCanvas::canvas() const
{
    return static_cast<FormCanvas*>(widget());
}

int AccessibleCanvas::childCount() const
{
    return int(canvas()->accessibleControls().size()) + QAccessibleWidget::childCount();
}

QAccessibleInterface* AccessibleCanvas::child(int index) const
{
    const std::vector<GraphicControl*> controls = canvas()->accessibleControls();
    if (index < 0)
        return nullptr;
    if (index < int(controls.size()))
        return controls[index]->accessibleInterface();
    // With 3 controls, index 4 is widget child 1.
    return QAccessibleWidget::child(index - int(controls.size()));
}

int AccessibleCanvas::indexOfChild(const QAccessibleInterface* child) const
{
    const std::vector<GraphicControl*> controls = canvas()->accessibleControls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i]->accessibleInterface() == child)
            return int(i);
    }
    const int widgetIndex = QAccessibleWidget::indexOfChild(child);
    // A miss must stay -1; adding the control count would turn it into a valid index.
    return widgetIndex < 0 ? -1 : int(controls.size()) + widgetIndex;
}

QAccessibleInterface* AccessibleCanvas::childAt(int x, int y) const
{
    // Screen coordinates come in, while child widgets and control bounds are tested in canvas
    // coordinates.
    const QPoint point = canvas()->mapFromGlobal(QPoint(x, y));
    if (QWidget* widget = canvas()->childAt(point))
        return QAccessible::queryAccessibleInterface(widget);
    const std::vector<GraphicControl*> controls = canvas()->accessibleControls();
    // Searching from the back finds the latest created control first where several overlap.
    auto topmost = std::find_if(controls.rbegin(), controls.rend(), [&point](GraphicControl* control) {
        return control->visible() && control->bounds().contains(point);
    });
    return topmost == controls.rend() ? nullptr : (*topmost)->accessibleInterface();
}
