/*
 * Checks how a FormCanvas presents its painted controls to assistive software through Qt's
 * accessibility interfaces. The fixture shows a real canvas with overlapping controls; the tests
 * read the tree from the canvas's interface, change or delete controls, then look at the tree
 * again or at the events recorded meanwhile. A control becomes a child once it has been given
 * facts with a role, and real widgets follow such controls. Tests that count events clear the
 * record first, so that building the fixture does not count.
 */
#include "AccessibilityEvents.h"
#include "FormCanvas.h"
#include "GraphicControl.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Paints nothing, since the tests look at geometry, facts and events and not at pixels.
class Block : public GraphicControl {
public:
    Block(FormCanvas& canvas, const QRect& bounds) : GraphicControl(canvas, bounds) {}
    void paint(QPainter&) const override {}
};

// A shown canvas with a decorative block, a counter, a link over it and a
// button above them all.
class AccessibleCanvasTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the pointers below are not
        // used while still null.
        ASSERT_TRUE(events.active()) << "no screen reader listens: run under run-with-screen-reader.sh";
        canvas.resize(200, 100);
        // Gets no facts and so no role: it must stay out of the child list although it covers the
        // whole canvas.
        decoration = new Block(canvas, {0, 0, 200, 100});
        counter = new Block(canvas, {10, 10, 40, 40});
        counter->setAccessibleFacts({QAccessible::StaticText, QStringLiteral("残り 4"), QString(), 4});
        // Spans x 30 to 89 and y 30 to 49, so it shares the square from 30 to 49 with the counter,
        // which was made earlier and is expected to lie below it.
        link = new Block(canvas, {30, 30, 60, 20});
        link->setAccessibleFacts({QAccessible::Link, QStringLiteral("ページ"), QStringLiteral("開きます"), {}});
        button = new QPushButton(QStringLiteral("押す"), &canvas);
        // Spans x 80 to 119 and y 40 to 69, which overlaps the link at x 80 to 89 and y 40 to 49.
        button->setGeometry(80, 40, 40, 30);
        canvas.show();
        canvasInterface = QAccessible::queryAccessibleInterface(&canvas);
        ASSERT_NE(canvasInterface, nullptr);
    }

    // Accessibility rectangles and childAt work in screen coordinates, so canvas positions are
    // mapped first.
    QPoint global(int x, int y) const { return canvas.mapToGlobal(QPoint(x, y)); }

    // Declared before the canvas, so it is built earlier and destroyed later than the canvas it
    // observes.
    AccessibilityEvents events;
    FormCanvas canvas{Qt::black};
    Block* decoration = nullptr;
    Block* counter = nullptr;
    Block* link = nullptr;
    QPushButton* button = nullptr;
    // Borrowed from Qt's accessibility cache, which owns it; tests must not delete it.
    QAccessibleInterface* canvasInterface = nullptr;
};

TEST_F(AccessibleCanvasTest, ControlsWithARoleAreChildrenBeforeTheWidgets)
{
    ASSERT_EQ(canvasInterface->childCount(), 3);
    const QString names[] = {QStringLiteral("残り 4"), QStringLiteral("ページ"), QStringLiteral("押す")};
    const QAccessible::Role roles[] = {QAccessible::StaticText, QAccessible::Link, QAccessible::Button};
    for (int i = 0; i < 3; ++i) {
        QAccessibleInterface* child = canvasInterface->child(i);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->text(QAccessible::Name), names[i]);
        EXPECT_EQ(child->role(), roles[i]);
        // The index must undo child(i), and parent must lead back to the very same interface
        // object, as pointers are compared.
        EXPECT_EQ(canvasInterface->indexOfChild(child), i);
        EXPECT_EQ(child->parent(), canvasInterface);
    }
    QAccessibleInterface* counterInterface = canvasInterface->child(0);
    EXPECT_EQ(counterInterface->rect(), QRect(global(10, 10), QSize(40, 40)));
    EXPECT_EQ(counterInterface->text(QAccessible::Value), QStringLiteral("4"));
    // The number in the facts shows up both as text and as a value interface; the link, given {}
    // there, has none.
    ASSERT_NE(counterInterface->valueInterface(), nullptr);
    EXPECT_EQ(counterInterface->valueInterface()->currentValue(), QVariant(4));
    EXPECT_EQ(canvasInterface->child(1)->text(QAccessible::Description), QStringLiteral("開きます"));
    EXPECT_EQ(canvasInterface->child(1)->valueInterface(), nullptr) << "a link shows no number";
    EXPECT_TRUE(canvasInterface->child(1)->state().linked);
}

TEST_F(AccessibleCanvasTest, ThePointFindsTheTopmostChild)
{
    struct Case {
        QPoint point;
        QString name;  // empty: nothing a screen reader sees
    };
    const Case cases[] = {
        {{15, 15}, QStringLiteral("残り 4")},
        {{35, 35}, QStringLiteral("ページ")},  // over the counter too
        {{85, 45}, QStringLiteral("押す")},    // over the link too
        {{150, 80}, QString()},               // only the decoration
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        QAccessibleInterface* found = canvasInterface->childAt(global(c.point.x(), c.point.y()).x(),
                                                               global(c.point.x(), c.point.y()).y());
        // A miss is turned into an empty name so that it can be compared with the last case.
        EXPECT_EQ(found ? found->text(QAccessible::Name) : QString(), c.name);
    }
    link->setVisible(false);
    QAccessibleInterface* under = canvasInterface->childAt(global(35, 35).x(), global(35, 35).y());
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(under->text(QAccessible::Name), QStringLiteral("残り 4")) << "a hidden control is passed over";
}

TEST_F(AccessibleCanvasTest, EachChangedFactIsAnnounced)
{
    events.clear();
    // Name and value change in one call and give two events, name first; the description stays
    // empty and gives none.
    counter->setAccessibleFacts({QAccessible::StaticText, QStringLiteral("残り 3"), QString(), 3});
    ASSERT_EQ(events.all().size(), 2u);
    EXPECT_EQ(events.all()[0].type, QAccessible::NameChanged);
    EXPECT_EQ(events.all()[0].name, QStringLiteral("残り 3"));
    EXPECT_EQ(events.all()[1].type, QAccessible::ValueChanged);
    EXPECT_EQ(events.all()[1].value, QVariant(3));

    events.clear();
    // Setting the same facts again must add nothing, so the single event counted below comes from
    // the link's new description.
    counter->setAccessibleFacts(counter->accessibleFacts());
    link->setAccessibleFacts({QAccessible::Link, QStringLiteral("ページ"), QStringLiteral("別の説明"), {}});
    ASSERT_EQ(events.all().size(), 1u) << "nothing for facts unchanged";
    EXPECT_EQ(events.all()[0].type, QAccessible::DescriptionChanged);

    events.clear();
    link->setVisible(false);
    link->setVisible(true);
    decoration->setVisible(false);
    EXPECT_EQ(events.namesWith(QAccessible::ObjectHide), std::vector<QString>{QStringLiteral("ページ")});
    EXPECT_EQ(events.namesWith(QAccessible::ObjectShow), std::vector<QString>{QStringLiteral("ページ")});
    EXPECT_EQ(events.all().size(), 2u) << "a control without a role says nothing";
}

TEST_F(AccessibleCanvasTest, HiddenControlsAreInvisible)
{
    // Fetched before the control is hidden: the interface must report the control's present state,
    // not the state at the time of the query.
    QAccessibleInterface* linkInterface = canvasInterface->child(1);
    EXPECT_FALSE(linkInterface->state().invisible);
    link->setVisible(false);
    EXPECT_TRUE(linkInterface->state().invisible);
}

TEST_F(AccessibleCanvasTest, PressingALinkClicksItAsTheMouseDoes)
{
    std::vector<GraphicControl*> clicked;
    QObject::connect(&canvas, &FormCanvas::clicked, [&clicked](GraphicControl* control) { clicked.push_back(control); });
    QAccessibleInterface* linkInterface = canvasInterface->child(1);
    ASSERT_NE(linkInterface->actionInterface(), nullptr);
    EXPECT_EQ(linkInterface->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    // The list is checked right after this without running an event loop, so the click must be
    // emitted before doAction returns.
    linkInterface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicked, std::vector<GraphicControl*>{link});
    EXPECT_EQ(canvasInterface->child(0)->actionInterface(), nullptr) << "a counter cannot be pressed";
}

TEST_F(AccessibleCanvasTest, AControlTakesItsInterfaceWithIt)
{
    // The id is taken while the counter lives, because after the delete an interface pointer could
    // no longer be used to ask.
    const QAccessible::Id id = QAccessible::uniqueId(counter->accessibleInterface());
    delete counter;
    EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr);
    EXPECT_EQ(canvasInterface->childCount(), 2);
}

} // namespace
