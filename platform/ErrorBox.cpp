#include "ErrorBox.h"

QString errorBoxText(const QString& message)
{
    if (!message.isEmpty() && message.back() > QChar(u'.'))
        return message + u'.';
    return message;
}

void showErrorBox(MessageBoxes& boxes, const QString& applicationTitle, const QString& message)
{
    MessageBoxRequest request;
    request.text = errorBoxText(message);
    request.caption = applicationTitle;
    request.icon = BoxIcon::Stop;
    request.buttons = {{BoxButton::Ok, QStringLiteral("OK")}};
    request.defaultButton = BoxButton::Ok;
    request.escapeButton = BoxButton::Ok;
    boxes.show(request);
}
