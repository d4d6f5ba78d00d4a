/*
 * Checks that an action handed to runAfterFirstPaint() waits for the widget's first paint, runs a
 * single time, and is dropped if the widget goes first. The tests drive the event loop by hand, so
 * they decide what has happened before each check.
 */
#include "AfterFirstPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Notes, at each run of the action, how many times the widget had been painted.
class PaintCounter : public QWidget {
public:
    // Raised before the base class handles the event, so a paint under way already counts.
    int paints = 0;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QWidget::event(event);
    }
};

void processEvents()
{
    // Several rounds, so that events posted while handling others get their turn too.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

TEST(AfterFirstPaintTest, RunsOnceAfterTheFirstPaint)
{
    PaintCounter widget;
    widget.resize(100, 100);
    std::vector<int> paintsAtRun;
    runAfterFirstPaint(widget, [&] { paintsAtRun.push_back(widget.paints); });

    processEvents();
    EXPECT_TRUE(paintsAtRun.empty()) << "ran before the widget was shown";

    widget.show();
    processEvents();
    // A second paint, which would show up as a second entry if the action were not used up.
    widget.repaint();
    processEvents();

    ASSERT_EQ(paintsAtRun.size(), 1u);
    EXPECT_GE(paintsAtRun[0], 1);
}

TEST(AfterFirstPaintTest, IsDroppedWithTheWidget)
{
    bool ran = false;
    auto widget = std::make_unique<QWidget>();
    runAfterFirstPaint(*widget, [&] { ran = true; });
    widget->show();
    widget->repaint();
    // The widget has been painted but the event loop has not run since, so an action still waiting
    // must go with the widget.
    widget.reset();
    processEvents();
    EXPECT_FALSE(ran);
}

}  // namespace
