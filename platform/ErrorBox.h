#pragma once

#include "AppError.h"
#include "MessageBoxes.h"

#include <QString>
#include <QtGlobal>
#include <exception>

// The message as the error box shows it: a "." is added when the message's
// last character sorts above ".".
QString errorBoxText(const QString& message);

// A modal box with the stop icon and one OK button.
void showStopBox(MessageBoxes& boxes, const QString& caption, const QString& text);

// The application's one error report: a stop box with the application title
// as caption.
void showErrorBox(MessageBoxes& boxes, const QString& applicationTitle, const QString& message);

// Runs one handler. A failure ends the handler at the failing step: one the
// player is to be told of is shown in the error box, an internal fault only
// logged, never shown in English. Nothing escapes into the event loop.
template <class Handler>
void reportFailures(MessageBoxes& boxes, const QString& applicationTitle, Handler&& handler)
{
    try {
        handler();
    } catch (const AppError& error) {
        showErrorBox(boxes, applicationTitle, error.message());
    } catch (const std::exception& error) {
        qWarning("Internal fault: %s", error.what());
    }
}
