/*
 * Runs a dialog, then reactivates its parent's window unless that was destroyed or hidden
 * meanwhile.
 */
#include "ModalDialog.h"

#include <QDialog>
#include <QPointer>

int execReturningFocus(QDialog& dialog)
{
    const QPointer<QWidget> owner = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    const int result = dialog.exec();
    if (owner && owner->isVisible())
        owner->activateWindow();
    return result;
}
