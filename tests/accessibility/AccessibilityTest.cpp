/*
 * Plays the game through its window and checks what a screen reader is given at each point. Two
 * views are compared: the accessible interfaces as they stand now, and the events recorded since
 * the record was last cleared. The usual course is to deal a stage, clear the record, press,
 * check, run the animation to its end and check again. Many checks count events exactly, so a step
 * that forgets to clear would count those of the step before. Buttons are indexed from 0 but named
 * from 1, and the number left counts the safe buttons still unpressed: stage 3 begins with 7.
 */
#include "GameWindowTest.h"

#include "AccessibilityEvents.h"
#include "ColouredButton.h"
#include "GameController.h"
#include "VersionDialog.h"

#include <QAccessible>
#include <QAction>
#include <QStringList>
#include <QTest>

namespace {

class AccessibilityTest : public GameWindowTest {
protected:
    void SetUp() override
    {
        GameWindowTest::SetUp();
        // A fatal failure in SetUp keeps the test's body from running, so a missing screen reader
        // shows as this one message rather than as many missing events.
        ASSERT_TRUE(events.active()) << "no screen reader listens: run under run-with-screen-reader.sh";
    }

    // Asked for anew at each call, not kept, and it needs the form, so a test creates its window
    // or starts a game first.
    QAccessibleInterface* board() const { return QAccessible::queryAccessibleInterface(form->boardView()); }
    QAccessibleInterface* playfield() const { return childOfRole(QAccessible::Graphic); }
    QAccessibleInterface* child(const QString& name) const { return childNamed(board(), name); }

    // Looks only at the board's direct children and returns the first of that role, or null when
    // there is none.
    QAccessibleInterface* childOfRole(QAccessible::Role role) const
    {
        for (int i = 0; i < board()->childCount(); ++i) {
            if (board()->child(i)->role() == role)
                return board()->child(i);
        }
        return nullptr;
    }

    // The index counts from 0, so index 4 is the button named with a 5.
    QAccessibleInterface* numberButton(int index) const
    {
        return QAccessible::queryAccessibleInterface(form->numberButton(index));
    }

    QAccessibleInterface* endOfBoardButton() const
    {
        return QAccessible::queryAccessibleInterface(form->endOfBoardButton());
    }

    // A missing interface gives an empty name, so a comparison fails with a message instead of
    // crashing the run.
    static QString nameOf(QAccessibleInterface* iface) { return iface ? iface->text(QAccessible::Name) : QString(); }
    static QString descriptionOf(QAccessibleInterface* iface)
    {
        return iface ? iface->text(QAccessible::Description) : QString();
    }

    // The playfield's names as they were announced.
    std::vector<QString> playfieldNamesAnnounced() const
    {
        std::vector<QString> names;
        for (const AccessibilityEvent& event : events.all()) {
            if (event.type == QAccessible::NameChanged && event.role == QAccessible::Graphic)
                names.push_back(event.name);
        }
        return names;
    }

    // The notices shown to a screen reader since the events were last
    // cleared, "; " between them; the events are cleared.
    std::string noticesShown()
    {
        QStringList notices;
        for (const AccessibilityEvent& event : events.all()) {
            if (event.type == QAccessible::ObjectShow && event.role == QAccessible::Notification)
                notices << event.name;
        }
        // Everything goes, not only the notices, so other events of the same step must be checked
        // before this is called.
        events.clear();
        return notices.join(QStringLiteral("; ")).toStdString();
    }

    // A member, so it exists before the test's body creates the window and can record what the
    // title announces.
    AccessibilityEvents events;
};

} // namespace

TEST_F(AccessibilityTest, TheTitleScreen)
{
    createWindow();
    ASSERT_NE(playfield(), nullptr);
    EXPECT_EQ(nameOf(playfield()), QStringLiteral("ズモナッパ ～今日の運試し～"));
    EXPECT_FALSE(descriptionOf(playfield()).isEmpty());
    // Stage 1 has one hit among the ten buttons, which leaves the 9 expected below.
    EXPECT_NE(child(QStringLiteral("ステージ 1")), nullptr);
    EXPECT_NE(child(QStringLiteral("残り 9")), nullptr);
}

TEST_F(AccessibilityTest, TheBoardsControlsAreNamedInJapanese)
{
    GameWindow& window = startGame();
    dealStage(5);

    QAccessibleInterface* stage = child(QStringLiteral("ステージ 5"));
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->role(), QAccessible::StaticText);
    EXPECT_FALSE(descriptionOf(stage).isEmpty());
    QAccessibleInterface* left = child(QStringLiteral("残り 5"));
    ASSERT_NE(left, nullptr);
    EXPECT_FALSE(left->state().invisible);

    EXPECT_EQ(nameOf(playfield()), QStringLiteral("ステージ 5 プレイ中"));
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        QAccessibleInterface* button = numberButton(i);
        EXPECT_EQ(button->role(), QAccessible::Button);
        EXPECT_EQ(nameOf(button), QStringLiteral("ボタン %1").arg(i + 1));
        // Hits and safe buttons alike must read the same here; a difference would tell a listener
        // where the hits are.
        EXPECT_EQ(descriptionOf(button), QStringLiteral("まだ押せます")) << "no hit is given away";
        EXPECT_FALSE(button->state().invisible);
        EXPECT_FALSE(button->state().disabled);
        EXPECT_GE(board()->indexOfChild(button), 0) << "a child of the board";
    }
    EXPECT_TRUE(endOfBoardButton()->state().invisible);
    EXPECT_TRUE(window.numberButton(0)->isVisible());
}

TEST_F(AccessibilityTest, ASafePressIsAnnounced)
{
    startGame();
    dealStage(5);
    const int safe = firstIndex(false);
    // Drops what the deal announced, so the counts below belong to the press alone.
    events.clear();
    press(safe);

    const QString button = QStringLiteral("ボタン %1").arg(safe + 1);
    // Exactly one event of each kind: none would leave the press untold, and a second would repeat
    // it.
    EXPECT_EQ(events.about(button, QAccessible::ObjectHide).size(), 1u);
    const auto description = events.about(button, QAccessible::DescriptionChanged);
    ASSERT_EQ(description.size(), 1u);
    EXPECT_EQ(description[0].description, QStringLiteral("押しました：セーフ"));
    // Looked up by the label's new name: stage 5 starts with 5 left, and one safe press makes it
    // 4.
    EXPECT_EQ(events.about(QStringLiteral("残り 4"), QAccessible::NameChanged).size(), 1u);
    EXPECT_TRUE(playfieldNamesAnnounced().empty()) << "the board plays on";
    EXPECT_TRUE(numberButton(safe)->state().invisible);
}

TEST_F(AccessibilityTest, ALossIsAnnounced)
{
    startGame();
    dealStage(3);
    const int hit = firstIndex(true);
    const int safe = firstIndex(false);
    events.clear();
    press(hit);

    const QString hitButton = QStringLiteral("ボタン %1").arg(hit + 1);
    const auto disabled = events.about(hitButton, QAccessible::StateChanged);
    // Fatal, because the next line reads the first element.
    ASSERT_EQ(disabled.size(), 1u);
    EXPECT_TRUE(disabled[0].changedStates.disabled);
    EXPECT_TRUE(numberButton(hit)->state().disabled);
    EXPECT_EQ(descriptionOf(numberButton(hit)), QStringLiteral("押しました：当たり"));
    // A safe button left unpressed is closed as soon as the missile falls, and its description
    // stays the same after the animation.
    EXPECT_EQ(descriptionOf(numberButton(safe)), QStringLiteral("もう押せません"));
    EXPECT_EQ(playfieldNamesAnnounced(), std::vector<QString>{QStringLiteral("ミサイル落下中")});

    tickAnimationToEnd();
    // The record was not cleared after the press, so the missile's name is still first in the
    // list.
    EXPECT_EQ(playfieldNamesAnnounced(),
              (std::vector<QString>{QStringLiteral("ミサイル落下中"), QStringLiteral("ゲームオーバー")}));
    EXPECT_EQ(events.about(QStringLiteral("もう一度"), QAccessible::ObjectShow).size(), 1u);
    EXPECT_FALSE(endOfBoardButton()->state().invisible);
    EXPECT_FALSE(descriptionOf(endOfBoardButton()).isEmpty());
    for (int i : indices(true)) {
        // The pressed hit is left out, as its description already says it was pressed and was a
        // hit.
        if (i != hit) {
            EXPECT_EQ(descriptionOf(numberButton(i)), QStringLiteral("当たりでした")) << "revealed with the loss";
        }
    }
    EXPECT_EQ(descriptionOf(numberButton(safe)), QStringLiteral("もう押せません"));

    events.clear();
    // After a loss the button deals the same stage again, so the playfield is named for stage 3
    // and the button hides itself.
    form->endOfBoardButton()->click();
    EXPECT_EQ(playfieldNamesAnnounced(), std::vector<QString>{QStringLiteral("ステージ 3 プレイ中")});
    EXPECT_EQ(events.about(QStringLiteral("もう一度"), QAccessible::ObjectHide).size(), 1u);
}

TEST_F(AccessibilityTest, ClearsAreAnnounced)
{
    // An ordinary stage and the last one, which differ in the playfield's name and in what the
    // button is called.
    const struct {
        int stage;
        QString scene;
        QString button;
    } cases[] = {
        {4, QStringLiteral("ステージ 4 クリア"), QStringLiteral("次へ")},
        {9, QStringLiteral("今日は大吉！！"), QStringLiteral("最初から")},
    };
    startGame();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        dealStage(c.stage);
        events.clear();
        pressAllSafe();
        EXPECT_EQ(playfieldNamesAnnounced(), std::vector<QString>{c.scene}) << "as the banner starts";
        // Stage 4 has six safe buttons, so the label passes through 5 down to 1 as well; only its
        // last name is looked up here.
        EXPECT_EQ(events.about(QStringLiteral("残り 0"), QAccessible::NameChanged).size(), 1u);
        // The hit's description does change at the clear, from one that allows a press to one that
        // does not, but it must not yet say that this was a hit.
        EXPECT_FALSE(events.about(QStringLiteral("ボタン %1").arg(firstIndex(true) + 1),
                                  QAccessible::DescriptionChanged)
                         .empty());
        EXPECT_EQ(descriptionOf(numberButton(firstIndex(true))), QStringLiteral("もう押せません"))
            << "hits stay hidden while the banner slides";

        tickAnimationToEnd();
        const auto shown = events.about(c.button, QAccessible::ObjectShow);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].role, QAccessible::Button);
        EXPECT_FALSE(shown[0].description.isEmpty());
        EXPECT_EQ(descriptionOf(numberButton(firstIndex(true))), QStringLiteral("当たりでした"));
        // Leaves the ended board before the next case deals its own stage.
        form->endOfBoardButton()->click();
    }
}

// Orca speaks the widget that takes the focus and each notice shown: the
// title, the deal, each press, and the end-of-board button with how the
// board ended.
TEST_F(AccessibilityTest, EachOutcomeIsSpokenAsItHappens)
{
    GameWindow& window = createWindow();
    window.widget().activateWindow();
    // Widgets get the keyboard focus only in an active window, so the focus checks below depend on
    // this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window.widget()));
    // Each call to noticesShown also clears, so every expectation from here on covers just what
    // happened since the one before.
    EXPECT_EQ(noticesShown(), "ズモナッパ ～今日の運試し～。タイトル画面、まもなく始まります");

    dealStage(3);
    EXPECT_EQ(noticesShown(), "ステージ 3、残り 7");
    EXPECT_EQ(window.widget().focusWidget(), window.numberButton(0)) << "a deal gives button 1 the focus";
    const int safe = firstIndex(false);
    press(safe);
    EXPECT_EQ(noticesShown(), QStringLiteral("ボタン %1 はセーフ。残り 6").arg(safe + 1).toStdString());
    const int hit = firstIndex(true);
    press(hit);
    EXPECT_EQ(noticesShown(), QStringLiteral("ボタン %1 は当たり！ ミサイルが落ちてきます").arg(hit + 1).toStdString());
    tickAnimationToEnd();
    EXPECT_EQ(noticesShown(), "") << "the end-of-board button tells it";
    EXPECT_EQ(window.widget().focusWidget(), window.endOfBoardButton()) << "Enter and Space go on";
    EXPECT_TRUE(descriptionOf(endOfBoardButton()).startsWith(QStringLiteral("ゲームオーバー。当たりはボタン ")));

    dealStage(Board::kLastStage);
    // The result is thrown away: the call is made to drop the notice of the deal.
    noticesShown();
    // The last stage has one safe button, so this is a single press and gives a single notice.
    // firstIndex still finds that button once it is pressed.
    pressAllSafe();
    EXPECT_EQ(noticesShown(), QStringLiteral("ボタン %1 はセーフ。全ステージクリア！").arg(firstIndex(false) + 1).toStdString());
    tickAnimationToEnd();
    EXPECT_EQ(window.widget().focusWidget(), window.endOfBoardButton());
    EXPECT_TRUE(descriptionOf(endOfBoardButton()).startsWith(QStringLiteral("今日は大吉！！")));
}

TEST_F(AccessibilityTest, TheVersionDialogsLinkCanBePressed)
{
    startGame();
    // Set only when the callback ran and found the link. Without it, a missing link would skip the
    // checks inside the branch.
    bool linkSeen = false;
    form->whileVersionDialogOpen([&linkSeen](VersionDialog& shown) {
        QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(&shown);
        EXPECT_NE(childNamed(dialog, QStringLiteral("ズモナッパ\u3000Ver 1.10")), nullptr);
        if (QAccessibleInterface* link = childNamed(dialog, QStringLiteral("作者のウェブページ"))) {
            linkSeen = true;
            EXPECT_EQ(link->role(), QAccessible::Link);
            EXPECT_TRUE(link->text(QAccessible::Description).contains(kHomePageAddress));
            link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        }
        shown.close();
    });
    EXPECT_TRUE(linkSeen);
    // The whole list is compared, so the press must open the address once and nothing else.
    EXPECT_EQ(fakes.linkOpener.opened, QStringList{kHomePageAddress});
}

// A hidden end-of-board button offers a screen reader nothing: pressed
// through its action anyway while the missile falls or the banner slides,
// it changes nothing, shows no box, and the animation ends as it should.
TEST_F(AccessibilityTest, TheHiddenEndOfBoardButtonCannotBePressed)
{
    const struct {
        const char* name;
        bool lose;
        BoardState end;
        // The frames expected from the press to the end of the animation.
        int ticks;
    } cases[] = {
        {"during the missile", true, BoardState::Lost, 49},
        {"during the banner", false, BoardState::StageCleared, 35},
    };
    startGame();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dealStage(4);
        const std::vector<int> hits = indices(true);
        int frames = 0;
        // Connected before the press, so that a frame sent by the press itself is counted too.
        const QMetaObject::Connection counting = QObject::connect(
            &form->game(), &GameController::animationFrame, [&frames](const AnimationFrame&) { ++frames; });
        c.lose ? press(hits.front()) : pressAllSafe();
        QAccessibleInterface* button = endOfBoardButton();
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->state().invisible);
        QAccessibleActionInterface* actions = button->actionInterface();
        // Having no action interface at all is as good as offering no press, so null passes.
        if (actions) {
            EXPECT_FALSE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()))
                << "a hidden button offers no press";
            // Asks for the press although it is not in the list, as a client that ignores the list
            // could.
            actions->doAction(QAccessibleActionInterface::pressAction());
        }
        // Delivers anything the press may have queued, so a late effect shows in the checks that
        // follow.
        QCoreApplication::processEvents();
        EXPECT_EQ(form->board().stage(), 4);
        // The same hits in the same places show that the stage was not dealt again; the stage
        // number alone would not.
        EXPECT_EQ(indices(true), hits) << "no new deal";
        EXPECT_TRUE(form->game().animationRuns());
        tickAnimationToEnd();
        // The lambda writes to frames by reference, so the connection must be gone before this
        // turn of the loop ends and frames with it.
        QObject::disconnect(counting);
        EXPECT_EQ(frames, c.ticks) << "the animation runs its whole course";
        EXPECT_EQ(form->board().state(), c.end);
        EXPECT_TRUE(fakes.boxes.shown.empty());
        form->endOfBoardButton()->click();
    }
}

namespace {

// The board's controls that offer a screen reader something to do, and those
// the keyboard's Tab reaches, by name.
struct Offers {
    std::string actions;
    std::string focusable;
};

// Keeps the order of the board's children and joins the names with commas, so comparing one string
// checks which controls there are, their order and that there are no others.
Offers offersOf(QAccessibleInterface* board)
{
    QStringList actions;
    QStringList focusable;
    for (int i = 0; i < board->childCount(); ++i) {
        QAccessibleInterface* control = board->child(i);
        const QString name = control->text(QAccessible::Name);
        QAccessibleActionInterface* offered = control->actionInterface();
        // An interface with an empty list of actions counts as offering nothing, the same as
        // having no interface.
        if (offered && !offered->actionNames().isEmpty())
            actions << name;
        if (control->state().focusable)
            focusable << name;
    }
    return {actions.join(u',').toStdString(), focusable.join(u',').toStdString()};
}

}  // namespace

// What cannot act now (the hidden buttons at the title, the buttons left
// unpressed while an animation runs and once the board has ended) offers
// nothing and is passed over by Tab; what can act offers its press.
TEST_F(AccessibilityTest, OnlyWhatCanActNowOffersAnAction)
{
    QStringList everyNumberButton;
    for (int i = 0; i < Board::kButtonCount; ++i)
        everyNumberButton << QStringLiteral("ボタン %1").arg(i + 1);
    // One list serves for both: what offers an action and what Tab reaches must be the same
    // controls in the same order.
    const auto expectOffers = [this](const QStringList& controls) {
        const Offers offers = offersOf(board());
        const std::string expected = controls.join(u',').toStdString();
        EXPECT_EQ(offers.actions, expected);
        EXPECT_EQ(offers.focusable, expected);
    };

    createWindow();
    {
        SCOPED_TRACE("the title");
        expectOffers({});
    }
    tickStartAndLoopTimer(2);
    const struct {
        const char* name;
        int stage;
        bool lose;
        const char* endOfBoardButton;
    } cases[] = {
        {"a loss", 3, true, "もう一度"},
        {"a stage clear", 3, false, "次へ"},
        {"the final clear", Board::kLastStage, false, "最初から"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dealStage(c.stage);
        {
            SCOPED_TRACE("in play");
            expectOffers(everyNumberButton);
        }
        c.lose ? press(firstIndex(true)) : pressAllSafe();
        {
            SCOPED_TRACE("during the animation");
            expectOffers({});
        }
        tickAnimationToEnd();
        {
            SCOPED_TRACE("the board ended");
            expectOffers({QString::fromUtf8(c.endOfBoardButton)});
        }
        const BoardState ended = form->board().state();
        // After a loss this is the hit that was pressed. After a clear it is an unpressed hit,
        // where a press that got through could turn the clear into a loss.
        QAccessibleInterface* hit = numberButton(firstIndex(true));
        if (hit->actionInterface())
            hit->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(form->board().state(), ended) << "a press asked of a button that cannot act does nothing";
    }
}

// The outcome of a press is told first; the focus then moves once, to where
// play goes on, and never lands on a button that is going (the board itself
// holds it while an animation runs).
TEST_F(AccessibilityTest, APressIsToldFirstAndTheFocusMovesOnce)
{
    GameWindow& window = createWindow();
    window.widget().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window.widget()));
    // Puts notices and focus moves into one list in the order they came, which two separate lists
    // would lose. Only focus on a button is listed, so the board taking the focus during an
    // animation adds nothing.
    const auto toldThenFocused = [this] {
        QStringList told;
        for (const AccessibilityEvent& event : events.all()) {
            if (event.type == QAccessible::ObjectShow && event.role == QAccessible::Notification)
                told << QStringLiteral("told: ") + event.name;
            if (event.type == QAccessible::Focus && event.role == QAccessible::Button)
                told << QStringLiteral("focus: ") + event.name;
        }
        events.clear();
        return told.join(QStringLiteral(" / ")).toStdString();
    };
    const auto pressFocused = [this, &window](int index) {
        // The focus is moved before the clear, so this move is not mistaken for one made by the
        // press.
        window.numberButton(index)->setFocus();
        events.clear();
        press(index);
    };

    dealStage(3);
    const std::vector<int> safe = indices(false);
    pressFocused(safe[0]);
    EXPECT_EQ(toldThenFocused(), QStringLiteral("told: ボタン %1 はセーフ。残り 6 / focus: ボタン %2")
                                     .arg(safe[0] + 1)
                                     .arg(safe[1] + 1)
                                     .toStdString());
    // The focus is on the button of safe[1] by now, so this presses a button that does not hold
    // it.
    press(safe[2]);
    EXPECT_EQ(toldThenFocused(), QStringLiteral("told: ボタン %1 はセーフ。残り 5").arg(safe[2] + 1).toStdString())
        << "a press of another button leaves the focus where it is";
    const int hit = firstIndex(true);
    pressFocused(hit);
    // No focus entry is expected: the board takes the focus from the pressed button, and the board
    // is not a button.
    EXPECT_EQ(toldThenFocused(),
              QStringLiteral("told: ボタン %1 は当たり！ ミサイルが落ちてきます").arg(hit + 1).toStdString());
    tickAnimationToEnd();
    EXPECT_EQ(toldThenFocused(), "focus: もう一度");
    window.endOfBoardButton()->click();
    // The loss deals stage 3 again, with 7 left, and the focus starts over at button 1 after the
    // deal is told.
    EXPECT_EQ(toldThenFocused(), "told: ステージ 3、残り 7 / focus: ボタン 1");

    dealStage(Board::kLastStage);
    // The only safe button of the last stage, so this one press clears the game.
    const int last = firstIndex(false);
    pressFocused(last);
    EXPECT_EQ(toldThenFocused(), QStringLiteral("told: ボタン %1 はセーフ。全ステージクリア！").arg(last + 1).toStdString())
        << "the ten buttons go without the focus walking through them";
    tickAnimationToEnd();
    EXPECT_EQ(toldThenFocused(), "focus: 最初から");
}
