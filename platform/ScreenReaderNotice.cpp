/*
 * Gives each notice an accessible interface with the notification role, whose name is read from
 * the widget when asked for. say() stores the message before showing the widget, so the name is
 * already current then.
 */
#include "ScreenReaderNotice.h"

#include <QAccessibleWidget>

namespace {

class AccessibleNotice : public QAccessibleWidget {
public:
    explicit AccessibleNotice(ScreenReaderNotice* notice) : QAccessibleWidget(notice, QAccessible::Notification) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return static_cast<ScreenReaderNotice*>(widget())->message();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* accessibleNotice(const QString& className, QObject* object)
{
    if (className == QLatin1String(ScreenReaderNotice::staticMetaObject.className()))
        return new AccessibleNotice(static_cast<ScreenReaderNotice*>(object));
    return nullptr;
}

}  // namespace

ScreenReaderNotice::ScreenReaderNotice(QWidget* parent) : QWidget(parent)
{
    // The static runs the installation once, however many notices are made.
    static const bool factoryInstalled = (QAccessible::installFactory(accessibleNotice), true);
    Q_UNUSED(factoryInstalled);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
    hide();
}

void ScreenReaderNotice::say(const QString& message)
{
    // show() does nothing on a visible widget, so it is hidden first.
    hide();
    message_ = message;
    show();
}
