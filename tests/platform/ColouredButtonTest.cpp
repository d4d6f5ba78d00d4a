#include "ColouredButton.h"
#include "KeyPresses.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QProxyStyle>
#include <QStyleOption>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Notes the palette each push button is drawn with; the style caches a
// button's look under that palette's key.
class PaletteRecordingStyle : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        // Other elements are drawn through here too; keeping to the whole push button gives one
        // entry per button drawn.
        if (element == CE_PushButton)
            drawnWith.push_back(option->palette.cacheKey());
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    // Mutable because drawControl() is const in the base class.
    mutable std::vector<qint64> drawnWith;
};

// Counts exact matches only. Smoothed edges of the text have blended colours, so callers ask for
// more than a small number of pixels rather than an exact count.
int pixelsOfColour(const QImage& image, const QColor& colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == colour ? 1 : 0;
    return count;
}

class ColouredButtonTest : public testing::Test {
protected:
    // The button has the form as parent and a unique_ptr as owner. Deleting it through the pointer
    // also removes it from the form, so it is not deleted twice.
    std::unique_ptr<ColouredButton> makeButton(const QColor& fontColour)
    {
        auto button = std::make_unique<ColouredButton>(&form);
        // setStyle() does not take ownership, so the one style goes on recording from button to
        // button.
        button->setStyle(&style);
        button->setText(QStringLiteral("8"));
        button->setFont(QFont(QStringLiteral("DejaVu Sans"), 28, QFont::Bold));
        button->resize(64, 64);
        button->setFontColor(fontColour);
        return button;
    }

    QWidget form;
    PaletteRecordingStyle style;
};

TEST_F(ColouredButtonTest, CaptionIsDrawnInTheFontColourWhileEnabled)
{
    for (const QColor& colour : {QColor(0, 128, 0), QColor(0, 0, 255), QColor(255, 0, 0)}) {
        SCOPED_TRACE(colour.name().toStdString());
        auto button = makeButton(colour);
        EXPECT_EQ(button->fontColor(), colour);
        EXPECT_GT(pixelsOfColour(button->grab().toImage(), colour), 20);

        // A hit that was pressed is greyed out, even after enabled ones were drawn.
        button->setEnabled(false);
        // Asked of the button itself, since the greyed colour comes from the palette in use and
        // not from the test.
        const QColor disabledText = button->palette().color(QPalette::Disabled, QPalette::ButtonText);
        const QImage disabled = button->grab().toImage();
        EXPECT_EQ(pixelsOfColour(disabled, colour), 0);
        EXPECT_GT(pixelsOfColour(disabled, disabledText), 20);
    }
}

// If each button drew with a palette of its own, the style's cache would
// hold one look per button.
TEST_F(ColouredButtonTest, ButtonsThatLookAlikeAreDrawnWithOnePalette)
{
    for (int deal = 0; deal < 3; ++deal) {
        // The temporary button is destroyed at the end of the statement, so each deal draws with
        // new objects.
        makeButton(Qt::green)->grab();
        makeButton(Qt::red)->grab();
    }
    ASSERT_EQ(style.drawnWith.size(), 6u);
    // Even entries are green and odd ones red, so drawings 2 and 4 are compared with 0, and 3 and
    // 5 with 1.
    for (size_t i = 2; i < 6; ++i)
        EXPECT_EQ(style.drawnWith[i], style.drawnWith[i % 2]) << "drawing " << i;
    // Sharing must stop at the colour; one palette for both would draw them alike.
    EXPECT_NE(style.drawnWith[0], style.drawnWith[1]);
}

// A window with a button pressed by keys, and another button that has the
// focus and would take Space for itself.
class PressKeyTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Both buttons are children of the window, which deletes them; the plain pointers own
        // nothing.
        keyed = new ColouredButton(&window);
        keyed->addPressKey(QKeySequence(Qt::Key_7));
        keyed->addPressKey(QKeySequence(Qt::Key_Space));
        focused = new ColouredButton(&window);
        focused->move(60, 0);
        QObject::connect(keyed, &QPushButton::clicked, [this] { ++keyedClicks; });
        QObject::connect(focused, &QPushButton::clicked, [this] { ++focusedClicks; });
        window.show();
        // Keys reach a button only while its window is active, so the test cannot go on before
        // that.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // Gives the focus to the button without press keys, so a click on keyed cannot come from
        // the focus.
        focused->setFocus(Qt::TabFocusReason);
    }

    QWidget window;
    ColouredButton* keyed = nullptr;
    ColouredButton* focused = nullptr;
    int keyedClicks = 0;
    int focusedClicks = 0;
};

TEST_F(PressKeyTest, KeysClickTheButtonWhereverTheFocusIs)
{
    pressKey(Qt::Key_7);
    EXPECT_EQ(keyedClicks, 1);
    // The same digit from the number pad arrives with a modifier, and has to count as the same
    // key.
    pressKey(Qt::Key_7, Qt::KeypadModifier);
    EXPECT_EQ(keyedClicks, 2);
    pressKey(Qt::Key_Space);
    EXPECT_EQ(keyedClicks, 3);
    EXPECT_EQ(focusedClicks, 0) << "the focused button took Space";
    // A key that was not added must leave the count at 3.
    pressKey(Qt::Key_8);
    EXPECT_EQ(keyedClicks, 3);
}

TEST_F(PressKeyTest, HiddenOrDisabledButtonsLeaveTheirKeysAlone)
{
    // The first pass has the button hidden but enabled, the second shown but disabled, so each
    // condition is tested alone.
    for (bool hidden : {true, false}) {
        SCOPED_TRACE(hidden ? "hidden" : "disabled");
        keyed->setVisible(!hidden);
        keyed->setEnabled(hidden);
        // Reset because both passes press Space. keyedClicks is not, as it has to stay 0
        // throughout.
        focusedClicks = 0;
        pressKey(Qt::Key_7);
        pressKey(Qt::Key_Space);
        EXPECT_EQ(keyedClicks, 0);
        EXPECT_EQ(focusedClicks, 1) << "Space goes on to the focused button";
    }
}

TEST_F(PressKeyTest, AButtonsKeysGoWithIt)
{
    // Deleting a child takes it out of its parent, so the window will not delete it again. Its
    // keys must stop working at once.
    delete keyed;
    pressKey(Qt::Key_7);
    pressKey(Qt::Key_Space);
    EXPECT_EQ(keyedClicks, 0);
    EXPECT_EQ(focusedClicks, 1) << "Space goes on to the focused button";
}

// Only the first press of a held key may click; the repeats sent here come without one, so the
// count stays 0.
TEST_F(PressKeyTest, HeldKeysRepeatsDoNotClick)
{
    pressRepeatedKey(Qt::Key_7);
    pressRepeatedKey(Qt::Key_Space);
    EXPECT_EQ(keyedClicks, 0);
}

TEST_F(PressKeyTest, KeysInAnotherWindowLeaveTheButtonAlone)
{
    QWidget other;
    other.show();
    other.activateWindow();
    // The first window stays open but is no longer active, which is the state under test.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    pressKey(Qt::Key_7);
    EXPECT_EQ(keyedClicks, 0);
}

// A widget's picture as it reaches the screen, in one format whatever the
// widget's own.
QImage opaque(const QImage& picture)
{
    return picture.convertToFormat(QImage::Format_RGB32);
}

// Two number-sized buttons in an active window: the one that has the focus
// and the one that does not, drawn in the game's colours.
class FocusFrameTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < 2; ++i) {
            buttons[i] = new ColouredButton(&window);
            buttons[i]->setGeometry(50 * i, 0, 45, 45);
            buttons[i]->setText(QString::number(i + 9));
            buttons[i]->setFont(QFont(QStringLiteral("DejaVu Sans"), 24, QFont::Bold));
        }
        window.setGeometry(200, 200, 95, 45);  // away from the pointer, which would light a button
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // The first button drawn with and without the focus.
    void grabBothWays(const QColor& colour)
    {
        buttons[0]->setFontColor(colour);
        buttons[1]->setFocus(Qt::OtherFocusReason);
        unfocused = opaque(buttons[0]->grab().toImage());
        buttons[0]->setFocus(Qt::MouseFocusReason);  // no key has moved the focus yet
        ASSERT_TRUE(buttons[0]->hasFocus());
        focused = opaque(buttons[0]->grab().toImage());
    }

    QWidget window;
    ColouredButton* buttons[2] = {};
    QImage unfocused;
    QImage focused;
};

// The pixels the focus changes, and their bounds.
struct Changed {
    Changed(const QImage& before, const QImage& after)
    {
        for (int y = 0; y < before.height(); ++y)
            for (int x = 0; x < before.width(); ++x)
                if (before.pixel(x, y) != after.pixel(x, y)) {
                    points.push_back(QPoint(x, y));
                    bounds |= QRect(x, y, 1, 1);
                }
    }
    std::vector<QPoint> points;
    QRect bounds;
};

TEST_F(FocusFrameTest, TheFocusedButtonIsFramedInItsFontColour)
{
    for (const QColor& colour : {QColor(0, 128, 0), QColor(255, 0, 0), QColor(0, 0, 255)}) {
        SCOPED_TRACE(colour.name().toStdString());
        grabBothWays(colour);
        const Changed frame(unfocused, focused);
        ASSERT_FALSE(frame.points.empty()) << "the focus shows";
        for (const QPoint& point : frame.points)
            EXPECT_EQ(focused.pixelColor(point), colour) << "at " << point.x() << "," << point.y();
        // All round the face, inside the bevel: the frame's outer edge is drawn whole.
        const QRect face = unfocused.rect().adjusted(1, 1, -1, -1);
        EXPECT_TRUE(face.contains(frame.bounds));
        EXPECT_GE(frame.bounds.width(), 39);
        EXPECT_GE(frame.bounds.height(), 39);
        for (int x = frame.bounds.left(); x <= frame.bounds.right(); ++x) {
            EXPECT_EQ(focused.pixelColor(x, frame.bounds.top()), colour);
            EXPECT_EQ(focused.pixelColor(x, frame.bounds.bottom()), colour);
        }
        for (int y = frame.bounds.top(); y <= frame.bounds.bottom(); ++y) {
            EXPECT_EQ(focused.pixelColor(frame.bounds.left(), y), colour);
            EXPECT_EQ(focused.pixelColor(frame.bounds.right(), y), colour);
        }
        // The caption is left as it is.
        const QRect caption = frame.bounds.adjusted(6, 6, -6, -6);
        EXPECT_EQ(focused.copy(caption), unfocused.copy(caption));
    }
}

// Without the focus a button looks as Qt's own push button with that text
// colour, and the frame is the only focus look, whichever way the focus came.
TEST_F(FocusFrameTest, OnlyTheFocusedButtonChangesAndOnlyByTheFrame)
{
    grabBothWays(QColor(0, 128, 0));
    QPushButton plain(QStringLiteral("9"), &window);
    plain.setFont(buttons[0]->font());
    plain.setGeometry(buttons[0]->geometry());
    QPalette palette = plain.palette();
    palette.setColor(QPalette::ButtonText, QColor(0, 128, 0));
    plain.setPalette(palette);
    plain.setFocusPolicy(Qt::NoFocus);
    plain.show();
    EXPECT_EQ(unfocused, opaque(plain.grab().toImage()));

    buttons[1]->setFocus(Qt::OtherFocusReason);
    pressKey(Qt::Key_Tab);  // now the style would show the focus its own way
    ASSERT_TRUE(buttons[0]->hasFocus());
    EXPECT_EQ(opaque(buttons[0]->grab().toImage()), focused);
}

} // namespace
