/*
 * Checks that ScreenReaderNotice turns each message into a notification of its own without
 * changing the window. The test says three messages, flattens the recorded show events into one
 * string to compare, and sets a grab of the window from before against one from after.
 */
#include "AccessibilityEvents.h"
#include "ScreenReaderNotice.h"

#include <QImage>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// What a screen reader was shown, in order: "role name; role name; ...",
// with 通知 for a notification.
std::string shownObjects(const AccessibilityEvents& events)
{
    QStringList shown;
    for (const AccessibilityEvent& event : events.all()) {
        if (event.type == QAccessible::ObjectShow)
            shown << (event.role == QAccessible::Notification ? QStringLiteral("通知 ") : QStringLiteral("other ")) + event.name;
    }
    return shown.join(QStringLiteral("; ")).toStdString();
}

}  // namespace

TEST(ScreenReaderNoticeTest, EachMessageIsShownToTheScreenReaderAndDrawsNothing)
{
    AccessibilityEvents events;
    ASSERT_TRUE(events.active()) << "no screen reader listens: run under run-with-screen-reader.sh";
    QWidget window;
    window.resize(200, 100);
    auto* notice = new ScreenReaderNotice(&window);
    window.show();
    // Grabbed with the notice already in place, so the comparison at the end covers what say
    // changes.
    const QImage before = window.grab().toImage();

    // Drops whatever showing the window recorded.
    events.clear();
    notice->say(QStringLiteral("ステージ 1、残り 9"));
    notice->say(QStringLiteral("ステージ 1、残り 9"));
    notice->say(QStringLiteral("セーフ、残り 8"));
    EXPECT_EQ(shownObjects(events), "通知 ステージ 1、残り 9; 通知 ステージ 1、残り 9; 通知 セーフ、残り 8")
        << "a message said twice is spoken twice";
    EXPECT_EQ(window.grab().toImage(), before);
    EXPECT_EQ(window.focusWidget(), nullptr) << "the notice never takes the keyboard";
}
