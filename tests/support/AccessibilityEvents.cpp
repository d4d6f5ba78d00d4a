/*
 * Records Qt's accessibility events by installing an update handler for the lifetime of one
 * object. The handler is a plain function, so it finds that object through a file-wide pointer,
 * which allows one recorder at a time. Tests then search the kept copies by name and type.
 */
#include "AccessibilityEvents.h"

#include <QTest>

namespace {

AccessibilityEvents* current = nullptr;

} // namespace

AccessibilityEvents::AccessibilityEvents()
{
    // Set before the handler is installed, so that the first event already finds its recorder.
    current = this;
    previousHandler_ = QAccessible::installUpdateHandler(&AccessibilityEvents::record);
    static_cast<void>(QTest::qWaitFor([] { return QAccessible::isActive(); }, 5000));
}

AccessibilityEvents::~AccessibilityEvents()
{
    QAccessible::installUpdateHandler(previousHandler_);
    current = nullptr;
}

void AccessibilityEvents::record(QAccessibleEvent* event)
{
    if (!current)
        return;
    // The event is valid only during this call, so its details are copied now. Role and texts stay
    // empty if the object has no interface.
    AccessibilityEvent recorded{event->type(), QAccessible::NoRole, QString(), QString(), QVariant(), {}};
    if (QAccessibleInterface* iface = event->accessibleInterface()) {
        recorded.role = iface->role();
        recorded.name = iface->text(QAccessible::Name);
        recorded.description = iface->text(QAccessible::Description);
    }
    // The type decides which subclass the event is, so each cast needs its check.
    if (event->type() == QAccessible::ValueChanged)
        recorded.value = static_cast<QAccessibleValueChangeEvent*>(event)->value();
    if (event->type() == QAccessible::StateChanged)
        recorded.changedStates = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
    current->events_.push_back(recorded);
}

std::vector<AccessibilityEvent> AccessibilityEvents::about(const QString& name, QAccessible::Event type) const
{
    std::vector<AccessibilityEvent> found;
    for (const AccessibilityEvent& event : events_) {
        if (event.name == name && event.type == type)
            found.push_back(event);
    }
    return found;
}

std::vector<QString> AccessibilityEvents::namesWith(QAccessible::Event type) const
{
    std::vector<QString> names;
    for (const AccessibilityEvent& event : events_) {
        if (event.type == type)
            names.push_back(event.name);
    }
    return names;
}

QAccessibleInterface* childNamed(QAccessibleInterface* parent, const QString& name)
{
    // Looks at direct children only and returns the first match; a null parent gives null.
    for (int i = 0; parent && i < parent->childCount(); ++i) {
        QAccessibleInterface* child = parent->child(i);
        if (child && child->text(QAccessible::Name) == name)
            return child;
    }
    return nullptr;
}
