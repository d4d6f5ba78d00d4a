#include "GameWindowTest.h"

#include "ColouredButton.h"
#include "KeyPresses.h"
#include "VersionDialog.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// The number keys, and the buttons they press by index.
const std::pair<Qt::Key, int> kNumberKeys[] = {
    {Qt::Key_1, 0}, {Qt::Key_2, 1}, {Qt::Key_3, 2}, {Qt::Key_4, 3}, {Qt::Key_5, 4},
    {Qt::Key_6, 5}, {Qt::Key_7, 6}, {Qt::Key_8, 7}, {Qt::Key_9, 8}, {Qt::Key_0, 9},
};

// Qt numbers the digit keys in sequence, so index 3 gives Key_4. Index 9 is the exception, as
// button 10 is pressed with 0.
Qt::Key keyOf(int index)
{
    return index == 9 ? Qt::Key_0 : Qt::Key(Qt::Key_1 + index);
}

class KeyboardTest : public GameWindowTest {
protected:
    GameWindow& startGameWithKeys()
    {
        startGame();
        QWidget* window = &form->widget();
        window->activateWindow();  // as a window manager does with a new window
        // Activation may take some turns of the event loop, so this waits for it; keys sent
        // earlier could miss the window.
        EXPECT_TRUE(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }));
        return *form;
    }

    // A fresh deal of the stage after the end-of-board button's press.
    bool newBoardIsDealt() const
    {
        // The press count alone would not tell a new deal from a board without presses, so the end
        // button must be gone and the character back as well.
        return !form->board().hasEnded() && form->board().pressCount() == 0 &&
               !form->endOfBoardButton()->isVisible() && form->character()->visible();
    }
};

} // namespace

TEST_F(KeyboardTest, NumberKeysPressTheirButtonsAsAClickDoes)
{
    GameWindow& window = startGameWithKeys();
    for (bool keypad : {false, true}) {
        for (const auto& [key, index] : kNumberKeys) {
            SCOPED_TRACE(testing::Message() << "button " << index + 1 << (keypad ? " from the keypad" : ""));
            // A new deal for each key, so that its button is in play and the count starts from 0.
            dealStage(1);
            pressKey(key, keypad ? Qt::KeypadModifier : Qt::NoModifier);
            EXPECT_EQ(window.board().pressCount(), 1);
            EXPECT_EQ(window.board().lastPressed(), index);
            // The hit of stage 1 may be any button, so a key can meet either outcome and both are
            // accepted.
            if (window.board().isHit(index))
                EXPECT_TRUE(window.animationTimer()->isActive()) << "the missile falls";
            else
                EXPECT_FALSE(window.numberButton(index)->isVisible());
        }
    }
}

TEST_F(KeyboardTest, KeysOfButtonsOutOfPlayPressNothing)
{
    GameWindow& window = startGameWithKeys();
    dealStage(5);
    const int safe = firstIndex(false);
    pressKey(keyOf(safe));
    // The first press hid this button, so the second must not count.
    pressKey(keyOf(safe));
    EXPECT_EQ(window.board().pressCount(), 1) << "a button already gone";

    const int hit = firstIndex(true);
    // The second safe index, as the first was used up by the presses above.
    const int otherSafe = indices(false)[1];
    // Of these three keys only the first counts. It starts the missile, after which neither the
    // same button nor another one may be pressed.
    pressKey(keyOf(hit));
    pressKey(keyOf(hit));
    pressKey(keyOf(otherSafe));
    EXPECT_EQ(window.board().pressCount(), 2) << "a disabled hit, or any button while the missile falls";
    EXPECT_TRUE(window.numberButton(otherSafe)->isVisible());

    tickAnimationToEnd();
    ASSERT_TRUE(window.endOfBoardButton()->isVisible());
    pressKey(keyOf(otherSafe));
    EXPECT_EQ(window.board().pressCount(), 2) << "the board has ended";
}

// A key held down sends repeats. They must not press anything, or one long press would end a board
// and go straight on through the next.
TEST_F(KeyboardTest, AHeldKeyPressesOnce)
{
    GameWindow& window = startGameWithKeys();
    dealStage(1);
    const int safe = firstIndex(false);
    pressRepeatedKey(keyOf(safe));
    EXPECT_EQ(window.board().pressCount(), 0) << "a repeat alone is not a press";
    EXPECT_TRUE(window.numberButton(safe)->isVisible());

    // The same for the end button: one real Return deals the retry, and the repeats that follow
    // find a new board in play.
    loseAt(1);
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(newBoardIsDealt());
    pressRepeatedKey(Qt::Key_Return);
    pressRepeatedKey(Qt::Key_Space);
    // Had a repeat pressed a number button or ended the board, the count after this press would
    // not be 1.
    pressKey(keyOf(firstIndex(false)));
    EXPECT_EQ(window.board().pressCount(), 1) << "the held Return dealt once and the board plays on";
}

TEST_F(KeyboardTest, EnterReturnAndSpacePressTheEndOfBoardButton)
{
    GameWindow& window = startGameWithKeys();
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {{Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Enter, Qt::KeypadModifier}, {Qt::Key_Space, Qt::NoModifier}};
    // Each key meets the three endings in turn: a lost stage 4 is dealt again, a cleared one leads
    // to 5, and a cleared 9 goes back to 1.
    for (const auto& [key, modifiers] : keys) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        loseAt(4);
        pressKey(key, modifiers);
        EXPECT_TRUE(newBoardIsDealt()) << "retry";
        EXPECT_EQ(window.board().stage(), 4);

        clearAt(4);
        pressKey(key, modifiers);
        EXPECT_TRUE(newBoardIsDealt()) << "next";
        EXPECT_EQ(window.board().stage(), 5);

        clearAt(9);
        pressKey(key, modifiers);
        EXPECT_TRUE(newBoardIsDealt()) << "start over";
        EXPECT_EQ(window.board().stage(), 1);
    }
}

TEST_F(KeyboardTest, EndOfBoardKeysWaitForTheBoardsEnd)
{
    GameWindow& window = startGameWithKeys();
    dealStage(3);
    press(firstIndex(false));
    // Space is left out here, because on a focused number button it is a press of its own while
    // the board plays.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
        pressKey(key);
    EXPECT_EQ(window.board().pressCount(), 1) << "no deal while the board plays";

    press(firstIndex(true));
    // While the missile falls, Space must do nothing either, so it joins the other two.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space})
        pressKey(key);
    EXPECT_TRUE(window.board().isAnimating()) << "no deal while the missile falls";
    tickAnimationToEnd();
    pressKey(Qt::Key_Return);
    // The same key that was refused twice now deals, so it was the state of the board that held it
    // back.
    EXPECT_TRUE(newBoardIsDealt());
}

// A player who tabbed to a number button: Space presses it while the board
// plays, as it always did, and the end-of-board button, which takes the
// focus, once the board ends.
TEST_F(KeyboardTest, SpaceOnAFocusedNumberButton)
{
    GameWindow& window = startGameWithKeys();
    dealStage(2);
    const int focused = indices(false)[0];
    window.numberButton(focused)->setFocus(Qt::TabFocusReason);
    pressKey(Qt::Key_Space);
    EXPECT_EQ(window.board().lastPressed(), focused);
    EXPECT_EQ(window.board().pressCount(), 1);

    // The first safe button is gone by now, so the focus goes to the second, which stays on the
    // board.
    const int stillFocused = indices(false)[1];
    window.numberButton(stillFocused)->setFocus(Qt::TabFocusReason);
    // Loses the board by a number key, which leaves the focus where it was until the board ends.
    pressKey(keyOf(firstIndex(true)));
    tickAnimationToEnd();
    // An assertion, because the Space below means something only if the end button has the focus.
    ASSERT_EQ(QApplication::focusWidget(), window.endOfBoardButton());
    pressKey(Qt::Key_Space);
    EXPECT_TRUE(newBoardIsDealt());
    // Still stage 2: the board was lost, so the press was a retry.
    EXPECT_EQ(window.board().stage(), 2);
}

TEST_F(KeyboardTest, KeysReachTheBoardAfterARestartAndAClosedDialog)
{
    GameWindow& window = startGameWithKeys();
    dealStage(1);
    window.startOverAction()->trigger();
    pressKey(keyOf(firstIndex(false)));
    EXPECT_EQ(window.board().pressCount(), 1) << "after a restart from the menu";

    // While the version dialog is up, keys are its own. Offscreen, nothing
    // activates a window but the program; here the test plays the window
    // manager that activates the dialog, but not the one that gives the
    // keyboard back when it closes: that is the program's own care.
    int pressCountWhileOpen = -1;
    bool escapeClosed = false;
    window.whileVersionDialogOpen([&](VersionDialog& dialog) {
        dialog.activateWindow();
        if (QTest::qWaitFor([&dialog] { return QApplication::activeWindow() == &dialog; })) {
            pressKey(keyOf(indices(false)[1]));
            pressCountWhileOpen = window.board().pressCount();
            pressKey(Qt::Key_Escape);
            escapeClosed = !dialog.isVisible();
        }
        dialog.close();
    });
    EXPECT_EQ(pressCountWhileOpen, 1);
    EXPECT_TRUE(escapeClosed);
    ASSERT_TRUE(QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window.widget(); }));
    pressKey(keyOf(indices(false)[1]));
    EXPECT_EQ(window.board().pressCount(), 2) << "after the dialog closed";
}

// A dialog from the menus (the song choice, chosen or cancelled; the version
// dialog; an error box) gives the keyboard back to the board, not to the menu
// bar the command came from: Enter and Space go on with play.
TEST_F(KeyboardTest, TheFocusReturnsToTheBoardAfterADialog)
{
    GameWindow& window = startGameWithKeys();
    dealStage(2);
    const QString song = programFolder() + QStringLiteral("a song.mid");
    const auto openAndCloseTheVersionDialog = [&] {
        window.whileVersionDialogOpen([](VersionDialog& dialog) { dialog.close(); });
    };
    const struct {
        const char* name;
        std::function<void()> command;
    } cases[] = {
        {"the song choice cancelled", [&] { fakes.fileDialog.answer.reset(), window.chooseSongAction()->trigger(); }},
        {"a song chosen", [&] { fakes.fileDialog.answer = song, window.chooseSongAction()->trigger(); }},
        {"the version dialog", openAndCloseTheVersionDialog},
        {"an error box from the music menu", [&] { window.stopMusicAction()->trigger(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window.menuBar()->setFocus();  // as a menu opened from the keyboard leaves it
        c.command();
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), window.numberButton(0));
    }
    press(indices(false)[0]);
    press(indices(false)[1]);
    loseAt(2);
    window.menuBar()->setFocus();
    openAndCloseTheVersionDialog();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), window.endOfBoardButton()) << "an ended board's button";
}
