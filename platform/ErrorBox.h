#pragma once

#include "AppError.h"
#include "MessageBoxes.h"

#include <QString>
#include <exception>

// The message as the error box shows it: a "." is added when the message's
// last character sorts above ".".
QString errorBoxText(const QString& message);

// The application's one error report: stop icon, one OK button, the
// application title as caption.
void showErrorBox(MessageBoxes& boxes, const QString& applicationTitle, const QString& message);

// Runs one handler. A failure ends the handler at the failing step and is
// shown in the error box; nothing escapes into the event loop.
template <class Handler>
void reportFailures(MessageBoxes& boxes, const QString& applicationTitle, Handler&& handler)
{
    try {
        handler();
    } catch (const AppError& error) {
        showErrorBox(boxes, applicationTitle, error.message());
    } catch (const std::exception& error) {
        showErrorBox(boxes, applicationTitle, QString::fromLocal8Bit(error.what()));
    }
}
