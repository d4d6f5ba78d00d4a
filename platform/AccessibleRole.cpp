/*
 * Keeps a table of roles by class name, which one factory, installed on the first registration,
 * consults whenever Qt asks for a widget's accessible interface.
 */
#include "AccessibleRole.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QWidget>

namespace {

QHash<QString, QAccessible::Role>& rolesByClass()
{
    static QHash<QString, QAccessible::Role> roles;
    return roles;
}

QAccessibleInterface* widgetInRole(const QString& className, QObject* object)
{
    const auto role = rolesByClass().constFind(className);
    // Null passes the question on: Qt tries its other factories, then the base class's name.
    if (role == rolesByClass().constEnd() || !object || !object->isWidgetType())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), *role);
}

} // namespace

void showToScreenReadersAs(const char* className, QAccessible::Role role)
{
    // The static's initialiser runs once, so later calls only update the table.
    static const bool installed = [] {
        QAccessible::installFactory(widgetInRole);
        return true;
    }();
    Q_UNUSED(installed);
    rolesByClass().insert(QString::fromLatin1(className), role);
}
