/*
 * Plays boards with scripted hits and compares the Japanese sentences that BoardNarration makes of
 * them. The board holds the state: a press changes it first, and the narration is then asked about
 * the changed board and the outcome of that press. The tests run the animation out before they ask
 * for an ending or finish a board.
 */
#include "BoardNarration.h"

#include <gtest/gtest.h>
#include <deque>
#include <string>

namespace {

// Hits where the script says, in order.
Board::Draw scripted(std::deque<int> hits)
{
    // The lambda keeps its own copy of the script and is mutable because each draw removes the
    // front entry; its argument is ignored. front() on an empty deque is undefined, so a script
    // needs an entry for each draw: the tests give one distinct index per hit, such as {0, 9} for
    // stage 2.
    return [hits](int) mutable {
        const int next = hits.front();
        hits.pop_front();
        return next;
    };
}

class BoardNarrationTest : public testing::Test {
protected:
    // Presses a button and says what the narration tells of it.
    std::string press(int button)
    {
        const PressOutcome outcome = board.press(button);
        return BoardNarration::pressed(board, button, outcome).toStdString();
    }

    std::string dealt() const { return BoardNarration::dealt(board).toStdString(); }
    std::string ending() const { return BoardNarration::ending(board).toStdString(); }

    void runAnimationToItsEnd()
    {
        while (board.isAnimating())
            board.animationTick();
    }

    Board board;
};

TEST_F(BoardNarrationTest, ALostBoardAndItsRetry)
{
    ASSERT_TRUE(board.resumeAt(1));
    ASSERT_TRUE(board.deal(scripted({2})));
    EXPECT_EQ(dealt(), "ステージ 1、残り 9");
    EXPECT_EQ(press(0), "ボタン 1 はセーフ。残り 8");
    EXPECT_EQ(press(0), "") << "a refused press says nothing";
    EXPECT_EQ(press(2), "ボタン 3 は当たり！ ミサイルが落ちてきます");
    EXPECT_EQ(press(4), "") << "nothing during the missile";
    runAnimationToItsEnd();
    EXPECT_EQ(ending(), "ゲームオーバー。当たりはボタン 3。同じステージをもう一度遊びます");
    ASSERT_TRUE(board.finishBoard(scripted({7})));
    EXPECT_EQ(dealt(), "ステージ 1、残り 9") << "a retry is a deal like any other";
}

// The press says the clear; the end-of-board button, spoken as it takes the
// focus a moment later, tells what follows instead of saying it again.
TEST_F(BoardNarrationTest, AClearedStageAndTheNext)
{
    ASSERT_TRUE(board.resumeAt(2));
    ASSERT_TRUE(board.deal(scripted({0, 9})));
    // With hits at 0 and 9, the safe buttons are 1 to 8. Seven go here, and the checked press of 8
    // is the one that clears the stage.
    for (int i = 1; i < 8; ++i)
        press(i);
    EXPECT_EQ(press(8), "ボタン 9 はセーフ。ステージ 2 クリア！");
    runAnimationToItsEnd();
    EXPECT_EQ(ending(), "次はステージ 3 です");
    ASSERT_TRUE(board.finishBoard(scripted({0, 1, 2})));
    EXPECT_EQ(dealt(), "ステージ 3、残り 7");
}

TEST_F(BoardNarrationTest, TheFinalClear)
{
    ASSERT_TRUE(board.resumeAt(Board::kLastStage));
    ASSERT_TRUE(board.deal(scripted({0, 1, 2, 3, 4, 5, 6, 7, 8})));
    EXPECT_EQ(dealt(), "ステージ 9、残り 1");
    EXPECT_EQ(press(9), "ボタン 10 はセーフ。全ステージクリア！");
    runAnimationToItsEnd();
    EXPECT_EQ(ending(), "今日は大吉！！ ステージ 1 から始めます");
}

TEST_F(BoardNarrationTest, TheNumberButtonsAsTheBoardGoesOn)
{
    EXPECT_EQ(BoardNarration::numberButtonName(0).toStdString(), "ボタン 1");
    EXPECT_EQ(BoardNarration::numberButtonName(9).toStdString(), "ボタン 10");
    ASSERT_TRUE(board.resumeAt(2));
    ASSERT_TRUE(board.deal(scripted({0, 9})));
    const auto description = [this](int index) {
        return BoardNarration::numberButtonDescription(board, index).toStdString();
    };
    EXPECT_EQ(description(3), "まだ押せます");
    press(3);
    EXPECT_EQ(description(3), "押しました：セーフ");
    press(0);
    EXPECT_EQ(description(0), "押しました：当たり");
    // Index 9 is the other hit, yet it reads like any button out of play until the animation has
    // ended.
    EXPECT_EQ(description(9), "もう押せません") << "during the missile";
    runAnimationToItsEnd();
    EXPECT_EQ(description(9), "当たりでした");
    EXPECT_EQ(description(5), "もう押せません");
}

}  // namespace
