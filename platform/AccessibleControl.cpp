/*
 * Describes one GraphicControl to assistive technology as a leaf without children. Name, role and
 * value are read from the control's AccessibleFacts at each call, so changes there show at once,
 * while the parent, the window and the screen position come through its canvas. The value and
 * action interfaces are offered only where the facts support them. A press goes back to the
 * canvas, which handles it for the control.
 */
#include "AccessibleControl.h"

#include "FormCanvas.h"
#include "GraphicControl.h"

#include <QWidget>

// Only a reference is kept, so the control must outlive this object.
AccessibleControl::AccessibleControl(GraphicControl& control) : control_(control) {}

// The control takes its interface with it when it goes.
bool AccessibleControl::isValid() const { return true; }

QObject* AccessibleControl::object() const { return nullptr; }

QWindow* AccessibleControl::window() const
{
    // The handle can be null while the top-level widget has no native window yet.
    return control_.canvas().window()->windowHandle();
}

QAccessibleInterface* AccessibleControl::childAt(int, int) const { return nullptr; }

QAccessibleInterface* AccessibleControl::parent() const
{
    return QAccessible::queryAccessibleInterface(&control_.canvas());
}

QAccessibleInterface* AccessibleControl::child(int) const { return nullptr; }

int AccessibleControl::childCount() const { return 0; }

int AccessibleControl::indexOfChild(const QAccessibleInterface*) const { return -1; }

QString AccessibleControl::text(QAccessible::Text t) const
{
    const AccessibleFacts& facts = control_.accessibleFacts();
    switch (t) {
    case QAccessible::Name: return facts.name;
    case QAccessible::Description: return facts.description;
    case QAccessible::Value: return facts.value ? QString::number(*facts.value) : QString();
    default: return QString();
    }
}

void AccessibleControl::setText(QAccessible::Text, const QString&) {}

QRect AccessibleControl::rect() const
{
    const QRect bounds = control_.bounds();
    // Bounds are relative to the canvas, but Qt expects screen coordinates; only the corner is
    // mapped, as the size stays the same.
    return QRect(control_.canvas().mapToGlobal(bounds.topLeft()), bounds.size());
}

QAccessible::Role AccessibleControl::role() const { return control_.accessibleFacts().role; }

QAccessible::State AccessibleControl::state() const
{
    QAccessible::State state;
    state.readOnly = true;
    // A control that is itself visible still counts as invisible while its canvas is hidden.
    state.invisible = !control_.visible() || !control_.canvas().isVisible();
    state.linked = role() == QAccessible::Link;
    return state;
}

void* AccessibleControl::interface_cast(QAccessible::InterfaceType type)
{
    // The cast matters: each base class has its own address within the object, and a plain this
    // returned as void* would be read as the wrong base.
    if (type == QAccessible::ValueInterface && control_.accessibleFacts().value)
        return static_cast<QAccessibleValueInterface*>(this);
    if (type == QAccessible::ActionInterface && isPressable())
        return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

QVariant AccessibleControl::currentValue() const
{
    const std::optional<int>& value = control_.accessibleFacts().value;
    return value ? QVariant(*value) : QVariant();
}

void AccessibleControl::setCurrentValue(const QVariant&) {}

// An invalid QVariant says that there is no limit; the same goes for the minimum and the step.
QVariant AccessibleControl::maximumValue() const { return QVariant(); }

QVariant AccessibleControl::minimumValue() const { return QVariant(); }

QVariant AccessibleControl::minimumStepSize() const { return QVariant(); }

bool AccessibleControl::isPressable() const
{
    return role() == QAccessible::Link || role() == QAccessible::Button;
}

QStringList AccessibleControl::actionNames() const
{
    return isPressable() ? QStringList{pressAction()} : QStringList();
}

void AccessibleControl::doAction(const QString& actionName)
{
    // The conditions are tested at the time of the press, since the control may have changed after
    // its actions were listed.
    if (actionName == pressAction() && isPressable() && control_.visible())
        control_.canvas().pressControl(&control_);
}

QStringList AccessibleControl::keyBindingsForAction(const QString&) const { return {}; }
