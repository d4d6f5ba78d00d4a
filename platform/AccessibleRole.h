#pragma once

#include <QAccessible>

// Screen readers see every widget of the class named 'className' (its
// QObject class name) as a plain widget in 'role'. Asking again for a class
// changes nothing.
void showToScreenReadersAs(const char* className, QAccessible::Role role);
