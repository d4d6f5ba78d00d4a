#pragma once

#include <QAccessible>
#include <QString>
#include <optional>

// What a screen reader is told of a windowless control. A control without a
// role stays out of its view, as decoration does.
struct AccessibleFacts {
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    QString description;
    std::optional<int> value;  // a number the control shows
};
