/*
 * An error message passes through errorBoxText() for its closing full stop, then showStopBox()
 * wraps it in a one-button request for MessageBoxes.
 */
#include "ErrorBox.h"

QString errorBoxText(const QString& message)
{
    // Compares character codes: "Failed" gains a full stop, while "Failed." and "Failed!" stay as
    // they are.
    if (!message.isEmpty() && message.back() > QChar(u'.'))
        return message + u'.';
    return message;
}

void showStopBox(MessageBoxes& boxes, const QString& caption, const QString& text)
{
    MessageBoxRequest request;
    request.text = text;
    request.caption = caption;
    request.icon = BoxIcon::Stop;
    request.buttons = {{BoxButton::Ok, QStringLiteral("OK")}};
    request.defaultButton = BoxButton::Ok;
    request.escapeButton = BoxButton::Ok;
    boxes.show(request);
}

void showErrorBox(MessageBoxes& boxes, const QString& applicationTitle, const QString& message)
{
    showStopBox(boxes, applicationTitle, errorBoxText(message));
}
