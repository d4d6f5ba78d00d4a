/*
 * Turns a key into simulated Qt events. The target is looked up anew for the release, since the
 * press may have moved the focus or closed the window.
 */
#include "KeyPresses.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

QWidget* keyboardTarget()
{
    QWidget* target = QApplication::focusWidget();
    return target ? target : QApplication::activeWindow();
}

QString textOf(Qt::Key key)
{
    // Qt's codes for the digits and the space equal their character codes, so Key_5 (0x35) gives
    // "5". Keys not handled here carry no text.
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || key == Qt::Key_Space)
        return QString(QChar(key));
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return QStringLiteral("\r");
    return QString();
}

void sendKey(Qt::Key key, Qt::KeyboardModifiers modifiers, bool press, bool autoRepeat)
{
    QWidget* target = keyboardTarget();
    if (!target && !press)
        return;  // the press closed the window that had the keyboard
    // This assertion ends sendKey() only; pressKey() still goes on to the release, which then
    // returns quietly above.
    ASSERT_NE(target, nullptr) << "no window has the keyboard for key " << key;
    QTest::simulateEvent(target, press, key, modifiers, textOf(key), autoRepeat);
}

} // namespace

void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    sendKey(key, modifiers, true, false);
    sendKey(key, modifiers, false, false);
}

void pressRepeatedKey(Qt::Key key)
{
    sendKey(key, Qt::NoModifier, true, true);
}
