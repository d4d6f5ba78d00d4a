/*
 * A control registers with its canvas on construction and leaves it on destruction, so the canvas
 * must outlive it. Changes to bounds or visibility mark areas of the canvas for repainting, and
 * the canvas later calls paint(). Changed facts and visibility are also reported to a screen
 * reader, through an interface made when first needed and remembered by its id.
 */
#include "GraphicControl.h"

#include "AccessibleControl.h"
#include "FormCanvas.h"

#include <utility>

GraphicControl::GraphicControl(FormCanvas& canvas, const QRect& bounds)
    : canvas_(canvas), bounds_(bounds)
{
    canvas_.addControl(this);
}

GraphicControl::~GraphicControl()
{
    // The interface was built on a reference to this control, so it must go first.
    if (accessibleId_ != 0)
        QAccessible::deleteAccessibleInterface(accessibleId_);
    canvas_.removeControl(this);
}

void GraphicControl::setVisible(bool visible)
{
    if (visible_ == visible)
        return;
    visible_ = visible;
    // Updates directly, because invalidate() skips hidden controls and a control just hidden must
    // still be painted over.
    canvas_.update(paintedArea());
    notifyAccessibility(visible ? QAccessible::ObjectShow : QAccessible::ObjectHide);
}

// By value: the new facts may be the control's own, changed.
void GraphicControl::setAccessibleFacts(AccessibleFacts facts)
{
    // The new facts are in place before any notice goes out, since notifyAccessibility() reads the
    // role and value from the member; the parameter now holds the old ones.
    std::swap(accessibleFacts_, facts);
    const AccessibleFacts& old = facts;
    if (accessibleFacts_.name != old.name)
        notifyAccessibility(QAccessible::NameChanged);
    if (accessibleFacts_.description != old.description)
        notifyAccessibility(QAccessible::DescriptionChanged);
    // A value that was taken away is not announced: the event needs one to carry, and
    // notifyAccessibility() dereferences it.
    if (accessibleFacts_.value != old.value && accessibleFacts_.value)
        notifyAccessibility(QAccessible::ValueChanged);
}

QAccessibleInterface* GraphicControl::accessibleInterface()
{
    // Qt's registry owns the interface from here on; the control keeps just the id.
    if (accessibleId_ == 0)
        accessibleId_ = QAccessible::registerAccessibleInterface(new AccessibleControl(*this));
    return QAccessible::accessibleInterface(accessibleId_);
}

// Only while a screen reader listens, so that a game nobody reads makes no
// interfaces.
void GraphicControl::notifyAccessibility(QAccessible::Event change)
{
    if (!QAccessible::isActive() || accessibleFacts_.role == QAccessible::NoRole)
        return;
    if (change == QAccessible::ValueChanged) {
        QAccessibleValueChangeEvent event(accessibleInterface(), *accessibleFacts_.value);
        QAccessible::updateAccessibility(&event);
    } else {
        QAccessibleEvent event(accessibleInterface(), change);
        QAccessible::updateAccessibility(&event);
    }
}

// Builds a new rectangle because QRect::setLeft() would move one edge and change the width. The
// other setters follow the same pattern.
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
    // Both places need repainting: the old area is asked for while bounds_ still holds it, and
    // invalidate() then covers the new one.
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
