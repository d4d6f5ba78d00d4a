/*
 * Checks the words and the focus moves that BoardNarration gives for a board, without any window.
 * Each test drives a real Board through deals, presses and animation ticks, with the hits scripted
 * so that the words are known in advance. The narration remembers the board it saw last, so when
 * told() is called matters as much as what was pressed.
 */
#include "BoardNarration.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <deque>
#include <string>

namespace {

// Hits where the script says, in order.
Board::Draw scripted(std::deque<int> hits)
{
    // The closure owns its copy of the script and takes one number from it per draw, ignoring the
    // argument. The script must be long enough: taking from an empty deque is undefined.
    return [hits](int) mutable {
        const int next = hits.front();
        hits.pop_front();
        return next;
    };
}

class BoardNarrationTest : public testing::Test {
protected:
    // What the narration tells of the board now: its words, and where the
    // focus goes ("→ ボタン 1", "→ 終わりのボタン").
    std::string told()
    {
        // Each call uses up the news: asked again about the same board, it tells nothing.
        const BoardNarration::Change change = narration.after(board);
        QString focus;
        if (change.focus == BoardNarration::Focus::FirstNumberButton)
            focus = QStringLiteral("→ ボタン 1");
        else if (change.focus == BoardNarration::Focus::EndOfBoardButton)
            focus = QStringLiteral("→ 終わりのボタン");
        // Trimming removes the space that the join leaves when the words or the focus are empty.
        return QStringList({change.words, focus}).join(u' ').trimmed().toStdString();
    }

    // Runs the animation to its end; what was told on the way, frame by frame
    // where anything was.
    std::string toldThroughTheAnimation()
    {
        QStringList tells;
        // Asks after each tick, so something told twice on the way would appear twice in the
        // result.
        while (board.isAnimating()) {
            board.animationTick();
            const std::string tell = told();
            if (!tell.empty())
                tells << QString::fromStdString(tell);
        }
        return tells.join(QStringLiteral(" / ")).toStdString();
    }

    Board board;
    BoardNarration narration;
};

TEST_F(BoardNarrationTest, ALostBoardAndItsRetry)
{
    EXPECT_EQ(told(), "") << "the title screen is the window's to tell";
    ASSERT_TRUE(board.resumeAt(1));
    ASSERT_TRUE(board.deal(scripted({2})));
    EXPECT_EQ(told(), "ステージ 1、残り 9 → ボタン 1");
    EXPECT_EQ(told(), "") << "a board seen again unchanged";
    // The board counts buttons from 0 and the words from 1, so press(2) further down is told as
    // ボタン 3.
    board.press(0);
    EXPECT_EQ(told(), "ボタン 1 はセーフ。残り 8");
    board.press(0);
    EXPECT_EQ(told(), "") << "a refused press";
    board.press(2);
    EXPECT_EQ(told(), "ボタン 3 は当たり！ ミサイルが落ちてきます");
    EXPECT_EQ(toldThroughTheAnimation(), "→ 終わりのボタン");
    EXPECT_EQ(BoardNarration::ending(board).toStdString(),
              "ゲームオーバー。当たりはボタン 3。同じステージをもう一度遊びます");
    ASSERT_TRUE(board.finishBoard(scripted({7})));
    EXPECT_EQ(told(), "ステージ 1、残り 9 → ボタン 1") << "a retry is a deal like any other";
}

// With hits at 0 and 9, indices 1 to 8 are safe. The loop presses seven of them and leaves the
// last to clear the stage.
TEST_F(BoardNarrationTest, AClearedStageAndTheNext)
{
    ASSERT_TRUE(board.resumeAt(2));
    ASSERT_TRUE(board.deal(scripted({0, 9})));
    // Called only to use up the news of the deal.
    told();
    for (int i = 1; i < 8; ++i)
        board.press(i);
    // Uses up the seven presses as well, so that the next telling is about button 9 alone.
    told();
    board.press(8);
    EXPECT_EQ(told(), "ボタン 9 はセーフ。ステージ 2 クリア！");
    EXPECT_EQ(toldThroughTheAnimation(), "→ 終わりのボタン");
    EXPECT_EQ(BoardNarration::ending(board).toStdString(), "ステージ 2 クリア。次のステージへ進みます");
    // The next stage draws three hits, hence three numbers in the script and 7 left.
    ASSERT_TRUE(board.finishBoard(scripted({0, 1, 2})));
    EXPECT_EQ(told(), "ステージ 3、残り 7 → ボタン 1");
}

TEST_F(BoardNarrationTest, TheFinalClear)
{
    ASSERT_TRUE(board.resumeAt(Board::kLastStage));
    // Nine hits leave index 9 as the only safe button, so one press clears the game.
    ASSERT_TRUE(board.deal(scripted({0, 1, 2, 3, 4, 5, 6, 7, 8})));
    EXPECT_EQ(told(), "ステージ 9、残り 1 → ボタン 1");
    board.press(9);
    EXPECT_EQ(told(), "ボタン 10 はセーフ。全ステージクリア！");
    EXPECT_EQ(toldThroughTheAnimation(), "→ 終わりのボタン");
    EXPECT_EQ(BoardNarration::ending(board).toStdString(), "今日は大吉！！ 全ステージクリア。ステージ 1 から始めます");
}

}  // namespace
