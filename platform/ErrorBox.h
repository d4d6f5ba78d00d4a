#pragma once

#include "AppError.h"
#include "MessageBoxes.h"

#include <QObject>
#include <QString>
#include <QtGlobal>
#include <exception>
#include <utility>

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

// The error box bound once to the boxes it shows through and the caption it
// bears, for every handler of the application.
class ErrorReporter {
public:
    ErrorReporter(MessageBoxes& boxes, const QString& applicationTitle)
        : boxes_(boxes), applicationTitle_(applicationTitle)
    {
    }

    // Runs one handler; a failure is reported as reportFailures() does.
    template <class Handler>
    void run(Handler&& handler) const
    {
        reportFailures(boxes_, applicationTitle_, std::forward<Handler>(handler));
    }

    void show(const QString& message) const { showErrorBox(boxes_, applicationTitle_, message); }

    // Shown from the event loop once the handler under way has returned, so
    // its changes are all made and its timer goes on ticking behind the box.
    void showLater(QObject* context, const QString& message) const
    {
        QMetaObject::invokeMethod(context, [this, message] { show(message); }, Qt::QueuedConnection);
    }

private:
    MessageBoxes& boxes_;
    QString applicationTitle_;
};
