#include "Board.h"
#include "GameSound.h"

#include <gtest/gtest.h>
#include <deque>
#include <random>
#include <set>

namespace {

// Draws the given numbers in order, then any that a fixed generator gives.
class ScriptedDraw {
public:
    explicit ScriptedDraw(std::deque<int> script = {}) : script_(std::move(script)) {}
    Board::Draw draw()
    {
        return [this](int n) {
            ++draws;
            if (!script_.empty()) {
                const int next = script_.front();
                script_.pop_front();
                return next;
            }
            return std::uniform_int_distribution<int>(0, n - 1)(engine_);
        };
    }
    int draws = 0;

private:
    std::deque<int> script_;
    std::mt19937 engine_{7};
};

std::set<int> hitsOf(const Board& board)
{
    std::set<int> hits;
    for (int i = 0; i < Board::kButtonCount; ++i) {
        if (board.isHit(i))
            hits.insert(i);
    }
    return hits;
}

void pressAllSafe(Board& board)
{
    for (int i = 0; i < Board::kButtonCount; ++i) {
        if (!board.isHit(i))
            board.press(i);
    }
}

Board dealtAt(int stage, ScriptedDraw& draw)
{
    Board board;
    board.resumeAt(stage);
    board.deal(draw.draw());
    return board;
}

} // namespace

TEST(BoardTest, ADealHidesAsManyDistinctHitsAsTheStage)
{
    ScriptedDraw draw({4, 4, 7, 4, 7, 1});
    const Board board = dealtAt(3, draw);
    EXPECT_EQ(hitsOf(board), (std::set<int>{1, 4, 7})) << "a draw that repeats a hit is drawn again";
    EXPECT_EQ(draw.draws, 6);
    EXPECT_EQ(board.safeButtonsLeft(), 7);
    EXPECT_EQ(board.pressCount(), 0);
    EXPECT_FALSE(board.isCleared());
}

TEST(BoardTest, TheStageMovesOnOnlyAfterAClear)
{
    const struct {
        int stage;
        bool cleared;
        int next;
    } cases[] = {
        {1, false, 1}, {1, true, 2}, {3, true, 4}, {8, true, 9}, {9, true, 1}, {5, false, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << (c.cleared ? " cleared" : " lost"));
        ScriptedDraw draw;
        Board board = dealtAt(c.stage, draw);
        if (c.cleared)
            pressAllSafe(board);
        else
            board.press(*hitsOf(board).begin());
        board.deal(draw.draw());
        EXPECT_EQ(board.stage(), c.next);
        EXPECT_EQ(int(hitsOf(board).size()), c.next);
        EXPECT_FALSE(board.isCleared());
    }
}

TEST(BoardTest, PressOutcomes)
{
    ScriptedDraw draw({0, 1});
    Board board = dealtAt(2, draw);
    EXPECT_EQ(board.press(2), PressOutcome::Safe);
    EXPECT_EQ(board.safeButtonsLeft(), 7);
    EXPECT_EQ(board.press(2), PressOutcome::Refused) << "a pressed safe button is gone";
    EXPECT_EQ(board.press(-1), PressOutcome::Refused);
    EXPECT_EQ(board.press(10), PressOutcome::Refused);
    EXPECT_EQ(board.pressCount(), 1);
    EXPECT_EQ(board.press(1), PressOutcome::Hit);
    EXPECT_EQ(board.lastPressed(), 1);
    EXPECT_EQ(board.pressCount(), 2);
    EXPECT_EQ(board.safeButtonsLeft(), 6) << "a hit counts as a press but not as a safe one";
    EXPECT_EQ(board.press(1), PressOutcome::Refused) << "a pressed hit stays disabled";
}

TEST(BoardTest, TheLastSafePressClearsTheStage)
{
    for (int stage = 1; stage <= Board::kLastStage; ++stage) {
        SCOPED_TRACE(stage);
        ScriptedDraw draw;
        Board board = dealtAt(stage, draw);
        PressOutcome last = PressOutcome::Refused;
        for (int i = 0; i < Board::kButtonCount; ++i) {
            if (board.isHit(i))
                continue;
            if (board.safeButtonsLeft() > 1)
                EXPECT_EQ(board.press(i), PressOutcome::Safe);
            else
                last = board.press(i);
        }
        EXPECT_EQ(last, stage == Board::kLastStage ? PressOutcome::FinalCleared : PressOutcome::StageCleared);
        EXPECT_TRUE(board.isCleared());
        EXPECT_EQ(board.safeButtonsLeft(), 0);
    }
}

TEST(BoardTest, PressesWaitForTheAnimationAndTheNextDeal)
{
    ScriptedDraw draw({3});
    Board board;
    EXPECT_EQ(board.press(0), PressOutcome::Refused) << "no board dealt yet";
    board = dealtAt(1, draw);
    ASSERT_EQ(board.press(3), PressOutcome::Hit);
    EXPECT_EQ(board.press(0), PressOutcome::Safe) << "still in play until the missile is launched";
    board.launchMissile(MissileCourse(240, 100, {80, 240}));
    EXPECT_TRUE(board.isAnimating());
    EXPECT_EQ(board.press(1), PressOutcome::Refused);
    while (board.isAnimating())
        board.animationTick();
    EXPECT_TRUE(board.hasEnded());
    EXPECT_EQ(board.press(1), PressOutcome::Refused) << "the board has ended";
    board.deal(draw.draw());
    EXPECT_FALSE(board.hasEnded());
    EXPECT_NE(board.press(1), PressOutcome::Refused);
}

TEST(BoardTest, StartingOverDealsStageOneWhateverWasReached)
{
    ScriptedDraw draw;
    Board board = dealtAt(7, draw);
    pressAllSafe(board);
    board.startOver(draw.draw());
    EXPECT_EQ(board.stage(), 1);
    EXPECT_FALSE(board.isCleared());
    EXPECT_EQ(hitsOf(board).size(), 1u);
}

TEST(BoardTest, WhatASaveAtCloseKeeps)
{
    enum class Play { InPlay, Lost, Cleared };
    const struct {
        const char* name;
        int stage;
        Play play;
        std::optional<int> kept;
    } cases[] = {
        {"stage 1 in play", 1, Play::InPlay, std::nullopt},
        {"stage 1 lost", 1, Play::Lost, std::nullopt},
        {"stage 1 cleared", 1, Play::Cleared, 2},
        {"stage 5 in play", 5, Play::InPlay, 5},
        {"stage 5 lost", 5, Play::Lost, 5},
        {"stage 8 cleared", 8, Play::Cleared, 9},
        {"stage 9 in play", 9, Play::InPlay, 9},
        {"stage 9 cleared", 9, Play::Cleared, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDraw draw;
        Board board = dealtAt(c.stage, draw);
        if (c.play == Play::Lost)
            board.press(*hitsOf(board).begin());
        if (c.play == Play::Cleared)
            pressAllSafe(board);
        EXPECT_EQ(board.stageToSave(), c.kept);
    }
    Board undealt;
    undealt.resumeAt(5);
    EXPECT_EQ(undealt.stageToSave(), std::nullopt) << "nothing before the first board";
}

TEST(BoardTest, SoundsOfThePresses)
{
    EXPECT_EQ(soundOf(PressOutcome::Hit), GameSound::Launch);
    EXPECT_EQ(soundOf(PressOutcome::StageCleared), GameSound::StageClear);
    EXPECT_EQ(soundOf(PressOutcome::FinalCleared), GameSound::FinalClear);
    EXPECT_EQ(soundOf(PressOutcome::Safe), std::nullopt);
    EXPECT_EQ(soundOf(PressOutcome::Refused), std::nullopt);
}
