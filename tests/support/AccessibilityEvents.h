#pragma once

#include <QAccessible>
#include <QString>
#include <QVariant>
#include <vector>

// An accessibility event as a screen reader got it, with what the object
// said of itself at that moment.
struct AccessibilityEvent {
    QAccessible::Event type;
    QAccessible::Role role;
    QString name;
    QString description;
    QVariant value;                        // of a value change
    QAccessible::State changedStates;      // of a state change
};

// While it lives, every accessibility event is kept here instead of going to
// the screen reader. Qt sends events only while a screen reader listens (on
// Linux, the accessibility bus with its screen reader flag on); it waits a
// few seconds for that.
class AccessibilityEvents {
public:
    AccessibilityEvents();
    ~AccessibilityEvents();
    AccessibilityEvents(const AccessibilityEvents&) = delete;
    AccessibilityEvents& operator=(const AccessibilityEvents&) = delete;

    // Whether Qt sends events; false without a screen reader's bus.
    bool active() const { return QAccessible::isActive(); }
    const std::vector<AccessibilityEvent>& all() const { return events_; }
    void clear() { events_.clear(); }
    // The events of one type about the object of this name.
    std::vector<AccessibilityEvent> about(const QString& name, QAccessible::Event type) const;
    // The names of the objects that had events of this type, in order.
    std::vector<QString> namesWith(QAccessible::Event type) const;

private:
    static void record(QAccessibleEvent* event);

    std::vector<AccessibilityEvent> events_;
    QAccessible::UpdateHandler previousHandler_;
};

// The interface among 'parent's children with this name, or null.
QAccessibleInterface* childNamed(QAccessibleInterface* parent, const QString& name);
