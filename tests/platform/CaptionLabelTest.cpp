/*
 * Checks CaptionLabel by rendering it into images and by asking its accessibility interface. The
 * image tests paint the form in one known colour, so any other pixel counts as text and its extent
 * can be measured. The last test covers what a screen reader is offered for a plain number and for
 * a link, both shown and hidden.
 */
#include "CaptionLabel.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// Large and bold, so that a single digit is wider than the wrap width used in Form.
QFont bigBold()
{
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(64);
    font.setBold(true);
    return font;
}

// A black form with one white label on it, as the main window has its big numbers.
struct Form {
    explicit Form(const QString& caption)
    {
        // The black window colour takes effect through autoFillBackground, and gives inkOf() an
        // even ground.
        QPalette palette = widget.palette();
        palette.setColor(QPalette::Window, Qt::black);
        widget.setPalette(palette);
        widget.setAutoFillBackground(true);
        widget.resize(120, 90);
        // The form's widget is the parent and deletes the label, so the plain pointer is valid as
        // long as the Form.
        label = new CaptionLabel({8, 8}, 33, caption, bigBold(), Qt::white, &widget);
    }
    // grab() renders the widget and its children even when it has not been shown.
    QImage shot() { return widget.grab().toImage(); }

    QWidget widget;
    CaptionLabel* label;
};

// Returns the smallest rectangle around the pixels that differ from the background, or an empty
// one if there are none. Uniting with an empty rectangle gives the other one, so the first pixel
// needs no special case.
QRect inkOf(const QImage& image, QRgb background)
{
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

} // namespace

// Wrapped labels narrower than their one word, in a bold the face lacks and
// the label smears itself.
TEST(CaptionLabelTest, ANewCaptionShowsWholeAndLeavesNoTraceOfTheOld)
{
    Form nine(QStringLiteral("9"));
    const QRect ink = inkOf(nine.shot(), qRgb(0, 0, 0));
    // Column 40 is the last one inside the wrap width. Ink beyond it proves that the case is
    // really tested before the next check relies on it.
    ASSERT_GT(ink.right(), 8 + 33 - 1) << "the text is wider than the wrap width";
    EXPECT_TRUE(nine.label->geometry().contains(ink)) << "no part of the 9 is cut";

    // The 9 must really be painted on screen before the caption changes, or there would be no old
    // text to leave behind.
    nine.widget.show();
    QCoreApplication::processEvents();
    nine.label->setCaption(QStringLiteral("1"));
    QCoreApplication::processEvents();
    // A form that never held a 9 serves as the reference, and comparing whole images catches
    // leftovers outside the label too.
    Form one(QStringLiteral("1"));
    EXPECT_EQ(nine.shot(), one.shot()) << "the 9 is gone and the 1 is whole";
}

TEST(CaptionLabelTest, ATransparentLabelDrawsOnlyItsText)
{
    QWidget form;
    QPalette palette = form.palette();
    palette.setColor(QPalette::Window, QColor(0, 0, 200));
    form.setPalette(palette);
    form.setAutoFillBackground(true);
    form.resize(100, 40);
    auto* label = new CaptionLabel({0, 0}, 0, QStringLiteral("x"), bigBold(), Qt::yellow, &form);
    const QImage shot = form.grab().toImage();
    // Pixel (1, 1) lies inside the label but clear of the x, so its colour tells whether the label
    // fills its background.
    EXPECT_EQ(shot.pixel(1, 1), qRgb(0, 0, 200)) << "the form shows through around the text";
    // Proves that the text was drawn at all; a label that painted nothing would pass the check
    // above.
    EXPECT_FALSE(inkOf(shot.copy(label->geometry()), qRgb(0, 0, 200)).isEmpty());

    label->setBackground(Qt::green);
    EXPECT_EQ(form.grab().toImage().pixel(1, 1), qRgb(0, 255, 0)) << "with a background it is opaque";
}

TEST(CaptionLabelTest, AScreenReaderReadsTheNumberAndPressesOnlyAShownLink)
{
    QWidget form;
    auto* counter = new CaptionLabel({0, 0}, 0, QStringLiteral("9"), bigBold(), Qt::white, &form);
    // Set before the caption changes, to show that setCaption() leaves an explicit name alone.
    counter->setAccessibleName(QStringLiteral("残り 4"));
    counter->setCaption(QStringLiteral("4"));
    auto* link = new CaptionLabel({0, 50}, 0, QStringLiteral("page"), bigBold(), Qt::blue, &form);
    // The role, the press action and the pressed signal checked below belong to this label; the
    // counter beside it stays plain text.
    link->makeLink(Qt::white);
    int presses = 0;
    QObject::connect(link, &CaptionLabel::pressed, [&presses] { ++presses; });
    form.show();

    QAccessibleInterface* number = QAccessible::queryAccessibleInterface(counter);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->role(), QAccessible::StaticText);
    EXPECT_EQ(number->text(QAccessible::Name), QStringLiteral("残り 4"));
    EXPECT_EQ(counter->caption(), QStringLiteral("4"));
    EXPECT_EQ(number->valueInterface(), nullptr) << "no value for a screen reader to raise or lower";
    EXPECT_EQ(number->actionInterface(), nullptr) << "a number cannot be pressed";

    QAccessibleInterface* page = QAccessible::queryAccessibleInterface(link);
    EXPECT_EQ(page->role(), QAccessible::Link);
    // No accessible name was set on the link, so its caption serves as the name.
    EXPECT_EQ(page->text(QAccessible::Name), QStringLiteral("page"));
    EXPECT_EQ(page->valueInterface(), nullptr) << "a link shows no number";
    ASSERT_NE(page->actionInterface(), nullptr);
    EXPECT_EQ(page->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    page->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(presses, 1);
    // The same interface object is used before and after hiding, so it has to look up the label's
    // visibility at each call.
    link->hide();
    EXPECT_TRUE(page->state().invisible);
    EXPECT_TRUE(page->actionInterface()->actionNames().isEmpty()) << "a hidden link offers nothing";
    // A client may still ask for an action that is no longer listed, so the call itself must do
    // nothing.
    page->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(presses, 1) << "a hidden link is not pressed";
}
