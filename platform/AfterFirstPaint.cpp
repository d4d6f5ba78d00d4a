/*
 * Delays an action until a widget's first paint, using an event filter that removes itself after
 * one use.
 */
#include "AfterFirstPaint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

class FirstPaintWatcher : public QObject {
public:
    FirstPaintWatcher(QWidget& widget, std::function<void()> action)
        : QObject(&widget), widget_(widget), action_(std::move(action))
    {
        widget.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &widget_ && event->type() == QEvent::Paint) {
            // The filter goes first, so a second paint cannot queue the action that is moved out
            // below.
            widget_.removeEventFilter(this);
            // Queued, so the paint reaches the screen first.
            QTimer::singleShot(0, &widget_, std::move(action_));
            deleteLater();
        }
        // False lets the paint carry on to the widget.
        return false;
    }

private:
    QWidget& widget_;
    std::function<void()> action_;
};

}  // namespace

void runAfterFirstPaint(QWidget& widget, std::function<void()> action)
{
    // The widget owns the watcher as its QObject parent.
    new FirstPaintWatcher(widget, std::move(action));
}
