/*
 * Gives screen readers a button whose offered actions follow whether it is live. Constructing the
 * first button registers a factory with Qt, which asks it for an accessible interface; that
 * interface reads the button's state when it is queried, so setLive has no second copy to keep in
 * step.
 */
#include "BoardButton.h"

#include <QAccessibleWidget>

namespace {

class AccessibleBoardButton : public QAccessibleWidget {
public:
    explicit AccessibleBoardButton(BoardButton* button) : QAccessibleWidget(button, QAccessible::Button) {}

    QString text(QAccessible::Text kind) const override
    {
        // Only an unnamed button is named by its caption: the number buttons are given a name,
        // while the end-of-board button's name follows its changing text.
        if (kind == QAccessible::Name && button()->accessibleName().isEmpty())
            return button()->text();  // its caption, as a push button is named
        return QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override
    {
        if (!button()->isLive() || !button()->isEnabled() || !button()->isVisible())
            return {};
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& actionName) override
    {
        // A reader may act on a list it fetched earlier, so the state is checked again here.
        if (!actionNames().contains(actionName))
            return;
        if (actionName == pressAction())
            button()->click();
        else
            QAccessibleWidget::doAction(actionName);
    }

private:
    BoardButton* button() const { return static_cast<BoardButton*>(widget()); }
};

QAccessibleInterface* accessibleBoardButton(const QString& className, QObject* object)
{
    if (className == QLatin1String(BoardButton::staticMetaObject.className()))
        return new AccessibleBoardButton(static_cast<BoardButton*>(object));
    return nullptr;
}

}  // namespace

BoardButton::BoardButton(QWidget* parent) : ColouredButton(parent), liveFocusPolicy_(focusPolicy())
{
    static const bool factoryInstalled = (QAccessible::installFactory(accessibleBoardButton), true);
    Q_UNUSED(factoryInstalled);
}

void BoardButton::setLive(bool live)
{
    live_ = live;
    setFocusPolicy(live ? liveFocusPolicy_ : Qt::NoFocus);
}
