/*
 * Drives a Board through its commands and checks the states, hits, counts and answers that follow,
 * with chance replaced by ScriptedDraw so that each layout is known or repeatable. A board goes
 * through a fixed order: resume at a stage, deal, press, tick the animation to its end, finish.
 * dealtAt covers the first two steps, and a press on a hit or pressAllSafe ends the play. Commands
 * out of that order are refused, which one table checks for each pair of state and command. The
 * last test needs no board and maps press outcomes to sounds.
 */
#include "Board.h"
#include "GameSound.h"

#include <gtest/gtest.h>
#include <deque>
#include <functional>
#include <string>
#include <random>
#include <set>

namespace {

// Draws the given numbers in order, then any that a fixed generator gives.
class ScriptedDraw {
public:
    explicit ScriptedDraw(std::deque<int> script = {}) : script_(std::move(script)) {}
    Board::Draw draw()
    {
        // The returned function holds a pointer to this object, so the ScriptedDraw must outlive
        // every use of it.
        return [this](int n) {
            ++draws;
            if (!script_.empty()) {
                const int next = script_.front();
                script_.pop_front();
                // Scripted numbers are passed on without a check against n, so a script has to
                // stay within the range asked for.
                return next;
            }
            return std::uniform_int_distribution<int>(0, n - 1)(engine_);
        };
    }
    // Counts scripted and generated draws alike, so a test can tell how often the deal had to draw
    // again.
    int draws = 0;

private:
    std::deque<int> script_;
    // The fixed seed gives the same boards on every run.
    std::mt19937 engine_{7};
};

// The set is sorted, so begin() on the result is the lowest hit. It must not be empty when a test
// dereferences that.
std::set<int> hitsOf(const Board& board)
{
    std::set<int> hits;
    for (int i = 0; i < Board::kButtonCount; ++i) {
        if (board.isHit(i))
            hits.insert(i);
    }
    return hits;
}

// Leaves the board cleared with its banner sliding. Safe buttons already pressed are refused and
// do no harm.
void pressAllSafe(Board& board)
{
    for (int i = 0; i < Board::kButtonCount; ++i) {
        if (!board.isHit(i))
            board.press(i);
    }
}

// Gives -1 once the safe buttons are used up, which firstUnpressed relies on to turn to the hits.
int firstSafe(const Board& board)
{
    for (int i = 0; i < Board::kButtonCount; ++i) {
        if (!board.isHit(i) && !board.isPressed(i))
            return i;
    }
    return -1;
}

// A safe button still there, or else an unpressed hit.
int firstUnpressed(const Board& board)
{
    for (int i = 0; i < Board::kButtonCount; ++i) {
        if (!board.isPressed(i) && (!board.isHit(i) || firstSafe(board) < 0))
            return i;
    }
    return -1;
}

// The stage must be set before the deal, since a board that has been dealt refuses to resume.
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
    // Stage 3 needs three hits: 4 is taken, 4 repeats, 7 is taken, 4 and 7 repeat, and 1 is taken,
    // which makes six draws.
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
    // Stage 9 is the last, so clearing it leads back to stage 1, while a lost stage is dealt
    // again.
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
        // finishBoard is refused while the missile or the banner still moves, so the animation has
        // to run out first.
        while (board.isAnimating())
            board.animationTick();
        ASSERT_TRUE(board.finishBoard(draw.draw()));
        EXPECT_EQ(board.stage(), c.next);
        EXPECT_EQ(int(hitsOf(board).size()), c.next);
        EXPECT_FALSE(board.isCleared());
    }
}

TEST(BoardTest, PressOutcomes)
{
    // The hits are buttons 0 and 1, which leaves 8 of the 10 buttons safe, and 7 after the press
    // on button 2.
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
    EXPECT_EQ(board.safeButtonsLeft(), 7) << "a hit counts as a press but not as a safe one";
    EXPECT_EQ(board.press(1), PressOutcome::Refused) << "a pressed hit stays disabled";
}

TEST(BoardTest, TheLastSafePressClearsTheStage)
{
    for (int stage = 1; stage <= Board::kLastStage; ++stage) {
        SCOPED_TRACE(stage);
        ScriptedDraw draw;
        Board board = dealtAt(stage, draw);
        // Starts as Refused, so a loop that missed the last safe button would fail the check
        // below.
        PressOutcome last = PressOutcome::Refused;
        for (int i = 0; i < Board::kButtonCount; ++i) {
            if (board.isHit(i))
                continue;
            // With more than one safe button left the press cannot be the last. At stage 9 the
            // single safe button goes straight to the other branch.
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

// Each command is taken in the states it fits and refused, changing nothing,
// in every other.
TEST(BoardTest, EachCommandFitsSomeStatesOnly)
{
    // The values index names, so both lists must keep the same order.
    enum Command { Press, Finish, StartOver, Tick, Resume, FirstDeal };
    const char* const names[] = {"press", "end-of-board", "start over", "tick", "resume", "first deal"};
    const struct {
        const char* name;
        // Brings a freshly prepared stage 3 board into the state under test. It does nothing where
        // preparing the board is enough.
        std::function<void(Board&, ScriptedDraw&)> reach;
        BoardState state;
        std::set<Command> taken;
    } cases[] = {
        {"not dealt", [](Board&, ScriptedDraw&) {}, BoardState::NotDealt, {Resume, FirstDeal}},
        {"in play", [](Board&, ScriptedDraw&) {}, BoardState::InPlay, {Press, StartOver}},
        {"missile", [](Board& b, ScriptedDraw&) { b.press(*hitsOf(b).begin()); }, BoardState::MissileFalling, {Tick}},
        {"banner", [](Board& b, ScriptedDraw&) { pressAllSafe(b); }, BoardState::BannerSliding, {Tick}},
        {"lost", [](Board& b, ScriptedDraw&) { b.press(*hitsOf(b).begin()); while (b.animationTick()) {} },
         BoardState::Lost, {Finish}},
        {"cleared", [](Board& b, ScriptedDraw&) { pressAllSafe(b); while (b.animationTick()) {} },
         BoardState::StageCleared, {Finish}},
    };
    for (const auto& c : cases) {
        // Each pair gets a new board, because a command that is taken changes the state for
        // whatever comes after it.
        for (Command command : {Press, Finish, StartOver, Tick, Resume, FirstDeal}) {
            SCOPED_TRACE(std::string(c.name) + ": " + names[command]);
            ScriptedDraw draw;
            Board board;
            // Stage 3 differs from the 5 that Resume asks for and the 1 that a new start gives, so
            // a refused command that still moved the stage would show.
            board.resumeAt(3);
            if (c.state != BoardState::NotDealt)
                board.deal(draw.draw());
            c.reach(board, draw);
            ASSERT_EQ(board.state(), c.state);
            const std::set<int> hits = c.state == BoardState::NotDealt ? std::set<int>() : hitsOf(board);
            const int presses = board.pressCount();
            const int stage = board.stage();
            // An unpressed button makes sure a refusal comes from the state and not from a button
            // already used. In the banner state this is a hit.
            const int unpressed = c.state == BoardState::NotDealt ? 0 : firstUnpressed(board);
            bool taken = false;
            switch (command) {
            case Press: taken = board.press(unpressed) != PressOutcome::Refused; break;
            case Finish: taken = board.finishBoard(draw.draw()); break;
            case StartOver: taken = board.startOver(draw.draw()); break;
            case Tick: taken = board.animationTick().has_value(); break;
            case Resume: taken = board.resumeAt(5); break;
            case FirstDeal: taken = board.deal(draw.draw()); break;
            }
            EXPECT_EQ(taken, c.taken.count(command) == 1);
            if (!taken) {
                EXPECT_EQ(board.state(), c.state);
                EXPECT_EQ(board.pressCount(), presses);
                EXPECT_EQ(board.stage(), stage);
                if (c.state != BoardState::NotDealt) {
                    EXPECT_EQ(hitsOf(board), hits);
                }
            }
        }
    }
}

TEST(BoardTest, APressThatEndsTheBoardStartsItsAnimation)
{
    // Stage 1 hides one hit, here button 3, so button 0 is safe and its refusal below is due to
    // the falling missile.
    ScriptedDraw draw({3});
    Board board = dealtAt(1, draw);
    ASSERT_EQ(board.press(3), PressOutcome::Hit);
    EXPECT_EQ(board.state(), BoardState::MissileFalling);
    EXPECT_EQ(board.press(0), PressOutcome::Refused) << "the missile falls at once";
    int ticks = 0;
    while (board.animationTick())
        ++ticks;
    EXPECT_EQ(ticks, 49) << "the missile's course over the layout's character";
    EXPECT_EQ(board.state(), BoardState::Lost);
    EXPECT_EQ(board.explosionAt(), QPoint(-10, 150)) << "where it left the playfield";

    ScriptedDraw last;
    // Stage 9 has one safe button, so pressAllSafe makes a single press that counts.
    Board final = dealtAt(9, last);
    pressAllSafe(final);
    EXPECT_EQ(final.state(), BoardState::BannerSliding);
    EXPECT_TRUE(final.isFinalClear());
    ticks = 0;
    while (final.animationTick())
        ++ticks;
    EXPECT_EQ(ticks, 35);
    EXPECT_EQ(final.state(), BoardState::FinalCleared);
}

TEST(BoardTest, TheMissileMeetsTheCharacterWhereTheGeometrySays)
{
    Board board(AnimationGeometry{{80, 240}, 150});
    board.resumeAt(1);
    // A constant draw is enough at stage 1. With two hits to hide, the repeated 0 would be drawn
    // again without end.
    board.deal([](int) { return 0; });
    board.press(0);
    // Starts at 1 because the tick that brings the explosion ends the loop uncounted: 33 passes
    // and that tick make 34.
    int ticks = 1;
    while (board.animationTick() && !board.explosionAt())
        ++ticks;
    EXPECT_EQ(ticks, 34) << "a taller missile meets the character sooner";
    EXPECT_EQ(board.explosionAt(), QPoint(65, 225));
}

TEST(BoardTest, StartingOverDealsStageOneWhateverWasReached)
{
    ScriptedDraw draw;
    Board board = dealtAt(7, draw);
    // One of the three safe buttons of stage 7 is pressed, so the board is still in play, the
    // state in which starting over is taken.
    ASSERT_EQ(board.press(firstSafe(board)), PressOutcome::Safe);
    EXPECT_TRUE(board.startOver(draw.draw()));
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
        // Empty when there is nothing worth resuming: stage 1 not cleared, or the final stage
        // cleared.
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
        // The animations are not run here, so the answer must already be right while the missile
        // falls or the banner slides. A cleared stage 8 gives 9 before finishBoard is called.
        if (c.play == Play::Lost)
            board.press(*hitsOf(board).begin());
        if (c.play == Play::Cleared)
            pressAllSafe(board);
        EXPECT_EQ(board.stageToSave(), c.kept);
    }
    Board undealt;
    // A stage 5 board in play would keep 5, so the missing deal alone makes the difference.
    undealt.resumeAt(5);
    EXPECT_EQ(undealt.stageToSave(), std::nullopt) << "nothing before the first board";
}

TEST(BoardTest, SoundsOfThePresses)
{
    EXPECT_EQ(soundOf(PressOutcome::Hit), GameSound::Launch);
    EXPECT_EQ(soundOf(PressOutcome::StageCleared), GameSound::StageClear);
    EXPECT_EQ(soundOf(PressOutcome::FinalCleared), GameSound::FinalClear);
    // A safe press that leaves others to find is silent, like a refused one.
    EXPECT_EQ(soundOf(PressOutcome::Safe), std::nullopt);
    EXPECT_EQ(soundOf(PressOutcome::Refused), std::nullopt);
}
