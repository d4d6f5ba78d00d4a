/*
 * Gives a board button a live state apart from Qt's enabled state, so that its look need not
 * change when it cannot be pressed. setLive takes care of the keyboard focus, and the accessible
 * interface reads the same flag to decide which actions to offer.
 */
#include "NumberButton.h"

#include <QAccessibleWidget>

namespace {

class AccessibleNumberButton : public QAccessibleWidget {
public:
    explicit AccessibleNumberButton(NumberButton* button) : QAccessibleWidget(button, QAccessible::Button) {}

    QStringList actionNames() const override
    {
        if (!button()->isLive() || !button()->isEnabled() || !button()->isVisible())
            return {};
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& actionName) override
    {
        // Checked again at the time of the call, because the button may have stopped being live
        // since the names were listed.
        if (!actionNames().contains(actionName))
            return;
        if (actionName == pressAction())
            button()->click();
        else
            QAccessibleWidget::doAction(actionName);
    }

private:
    NumberButton* button() const { return static_cast<NumberButton*>(widget()); }
};

QAccessibleInterface* accessibleNumberButton(const QString& className, QObject* object)
{
    if (className == QLatin1String(NumberButton::staticMetaObject.className()))
        return new AccessibleNumberButton(static_cast<NumberButton*>(object));
    return nullptr;
}

}  // namespace

NumberButton::NumberButton(QWidget* parent) : ColouredButton(parent), liveFocusPolicy_(focusPolicy())
{
    // The static makes the first button install the factory and later ones skip it. installFactory
    // returns nothing, so the comma supplies the value.
    static const bool factoryInstalled = (QAccessible::installFactory(accessibleNumberButton), true);
    Q_UNUSED(factoryInstalled);
}

void NumberButton::setLive(bool live)
{
    live_ = live;
    // The policy comes from construction, not from the current one, so two setLive(false) calls in
    // a row cannot lose it.
    setFocusPolicy(live ? liveFocusPolicy_ : Qt::NoFocus);
}
