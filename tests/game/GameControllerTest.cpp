/*
 * Drives a GameController through its commands and checks the board state, sounds, signals and
 * saved stage that result. The fixture gives it a store kept in memory and a random engine with a
 * fixed seed, and its signal handlers collect sounds and count changes and frames. Most tests step
 * the animation by hand with animationTick; one leaves that to the controller's timer, which needs
 * a running event loop, so main creates a QCoreApplication. Saved stages can be planted directly
 * in the store, without passing through keep.
 */
#include "GameController.h"
#include "SavedStageStore.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// The saved stage in memory, with every call it was asked.
class MemorySavedStage : public SavedStageStore {
public:
    // True for a stage out of range too: with 12 kept and a highest stage of 9, this says yes
    // while keptStage gives nothing.
    bool isKept() const override { return stage.has_value(); }
    std::optional<int> keptStage(int highestStage) const override
    {
        return stage && *stage >= 1 && *stage <= highestStage ? stage : std::nullopt;
    }
    // Remembers the latest stage and also logs the call, so a test can tell a fresh write from a
    // value that was planted.
    void keep(int written) override { stage = written, writes.push_back(written); }
    // Counts each call, even when nothing was kept.
    void forget() override { stage.reset(), ++removals; }

    std::optional<int> stage;
    std::vector<int> writes;
    int removals = 0;
};

// The members are public because the plays in the table reach them through a GameControllerTest
// reference, which C++ does not allow for protected members from a derived test class.
class GameControllerTest : public ::testing::Test {
public:
    GameControllerTest()
    {
        QObject::connect(&game, &GameController::soundStarted, [this](GameSound sound) { sounds.push_back(sound); });
        QObject::connect(&game, &GameController::boardChanged, [this] { ++changes; });
        QObject::connect(&game, &GameController::animationFrame, [this](const AnimationFrame&) { ++frames; });
    }

    // The lowest unpressed button that is a hit, or is not, as asked; -1 when none is left.
    int firstButton(bool hit) const
    {
        for (int i = 0; i < Board::kButtonCount; ++i) {
            if (game.board().isHit(i) == hit && !game.board().isPressed(i))
                return i;
        }
        return -1;
    }
    void pressHit() { game.press(firstButton(true)); }
    void pressSafe() { game.press(firstButton(false)); }
    void pressAllSafe()
    {
        // Both conditions are needed. Once the board is out of play a press is refused, so the
        // same safe button would stay first and the loop would never end.
        while (firstButton(false) >= 0 && game.board().state() == BoardState::InPlay)
            pressSafe();
    }
    // Steps the animation by hand, without the timer, and returns the ticks taken: 0 when nothing
    // runs. The bound of 1000 keeps an animation that never ends from hanging the test.
    int tickToEnd()
    {
        int ticks = 0;
        while (game.animationRuns() && ticks < 1000) {
            game.animationTick();
            ++ticks;
        }
        return ticks;
    }

    // The store must be declared before the game, which is constructed with it.
    MemorySavedStage saved;
    int reseeds = 0;
    std::mt19937 engine{11};
    // The outer function is called for a reseed and counted; the one it returns picks a number
    // from 0 to n - 1, both included. The engine itself is not restarted, so successive boards may
    // differ while each run of the test repeats the same sequence.
    GameController game{saved, [this] {
                            ++reseeds;
                            return [this](int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine); };
                        }};
    std::vector<GameSound> sounds;
    int changes = 0;
    int frames = 0;
};

} // namespace

// A table of plays: the state each leaves, the sounds it made, whether the
// animation timer runs and what a save at close writes.
TEST_F(GameControllerTest, ActionsAgainstStatesSoundsAndSaves)
{
    using S = GameSound;
    // Each case deals its stage, runs play, and is then compared. The sounds are those since the
    // deal, or since play cleared them itself. An empty saved means that a save at close writes
    // nothing. A cleared board saves the following stage, so clearing 5 writes 6, while a lost or
    // unfinished one saves its own.
    const struct {
        const char* name;
        int stage;
        std::function<void(GameControllerTest&)> play;
        BoardState state;
        std::vector<GameSound> sounds;
        bool animates;
        std::optional<int> saved;  // by a save at close
    } cases[] = {
        {"dealt", 5, [](GameControllerTest&) {}, BoardState::InPlay, {}, false, 5},
        {"safe press", 5, [](GameControllerTest& t) { t.pressSafe(); }, BoardState::InPlay, {}, false, 5},
        {"hit", 5, [](GameControllerTest& t) { t.pressHit(); }, BoardState::MissileFalling, {S::Launch}, true, 5},
        {"hit to the end", 5, [](GameControllerTest& t) { t.pressHit(), t.tickToEnd(); }, BoardState::Lost,
         {S::Launch, S::Explosion, S::Explosion, S::Explosion, S::Explosion, S::Explosion, S::Explosion}, false, 5},
        {"clear", 5, [](GameControllerTest& t) { t.pressAllSafe(); }, BoardState::BannerSliding, {S::StageClear},
         true, 6},
        {"clear to the end", 5, [](GameControllerTest& t) { t.pressAllSafe(), t.tickToEnd(); },
         BoardState::StageCleared, {S::StageClear}, false, 6},
        {"final clear", 9, [](GameControllerTest& t) { t.pressAllSafe(), t.tickToEnd(); },
         BoardState::FinalCleared, {S::FinalClear}, false, std::nullopt},
        {"retry", 5, [](GameControllerTest& t) { t.pressHit(), t.tickToEnd(), t.sounds.clear(), t.game.finishBoard(); },
         BoardState::InPlay, {}, false, 5},
        {"next", 5, [](GameControllerTest& t) { t.pressAllSafe(), t.tickToEnd(), t.game.finishBoard(); },
         BoardState::InPlay, {S::StageClear}, false, 6},
        {"after the last stage", 9,
         [](GameControllerTest& t) { t.pressAllSafe(), t.tickToEnd(), t.game.finishBoard(); }, BoardState::InPlay,
         {S::FinalClear}, false, std::nullopt},
        {"start over from the menu", 7, [](GameControllerTest& t) { t.pressSafe(), t.game.startOver(); },
         BoardState::InPlay, {}, false, std::nullopt},
        {"start over refused during the missile", 7, [](GameControllerTest& t) { t.pressHit(), t.game.startOver(); },
         BoardState::MissileFalling, {S::Launch}, true, 7},
        {"end-of-board refused during the missile", 7,
         [](GameControllerTest& t) { t.pressHit(), t.game.finishBoard(); },
         BoardState::MissileFalling, {S::Launch}, true, 7},
        {"end-of-board refused during the banner", 7,
         [](GameControllerTest& t) { t.pressAllSafe(), t.game.finishBoard(); }, BoardState::BannerSliding,
         {S::StageClear}, true, 8},
        {"end-of-board refused in play", 7, [](GameControllerTest& t) { t.game.finishBoard(); }, BoardState::InPlay,
         {}, false, 7},
        {"presses refused once lost", 7,
         [](GameControllerTest& t) { t.pressHit(), t.tickToEnd(), t.sounds.clear(), t.pressSafe(); },
         BoardState::Lost, {}, false, 7},
        {"a second start refused", 7, [](GameControllerTest& t) { t.game.start(2); }, BoardState::InPlay, {}, false,
         7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        saved = {};
        // No case deals or saves stage 3, so this planted record cannot be confused with a result.
        saved.stage = 3;
        game.dealStage(c.stage);
        // Drops whatever the previous case's last ticks and this deal may have played.
        sounds.clear();
        c.play(*this);
        EXPECT_EQ(game.board().state(), c.state);
        EXPECT_EQ(sounds, c.sounds);
        EXPECT_EQ(game.animationRuns(), c.animates);
        // Holds for the cases whose only sound is the final clear. Starting over also leaves
        // nothing to save, yet must not remove the record.
        const bool finalCleared = c.sounds.size() == 1 && c.sounds[0] == S::FinalClear;
        EXPECT_EQ(saved.removals, finalCleared ? 1 : 0) << "only the final clear forgets the saved stage";
        // Forgets writes made during the play, so that only the save below is compared.
        saved.writes.clear();
        game.saveStage();
        EXPECT_EQ(saved.writes, c.saved ? std::vector<int>{*c.saved} : std::vector<int>{});
        // Finishes an animation the case left running, so that the next deal does not start in the
        // middle of it.
        tickToEnd();
    }
}

TEST_F(GameControllerTest, TheFirstBoardAtTheResumedStage)
{
    EXPECT_FALSE(game.hasSavedStage());
    EXPECT_EQ(game.resumableStage(), 1);
    saved.stage = 12;
    EXPECT_TRUE(game.hasSavedStage());
    EXPECT_EQ(game.resumableStage(), 1) << "out of range: stage 1, the record stays";
    // Asking for a stage to resume must not erase or correct a record that is out of range.
    EXPECT_EQ(saved.stage, 12);
    // Set directly, not through keep, so writes stays empty unless the controller itself saves.
    saved.stage = 6;
    game.saveStage();
    EXPECT_TRUE(saved.writes.empty()) << "nothing to save before the first board";

    game.start(game.resumableStage());
    EXPECT_EQ(game.board().state(), BoardState::InPlay);
    EXPECT_EQ(game.board().stage(), 6);
    EXPECT_EQ(reseeds, 1) << "reseeded at the deal";
    EXPECT_EQ(changes, 1);
}

// What happened comes before the change it makes, so a view can tell it
// first: each deal with its stage, each press taken with its button and
// outcome; a refused command says nothing.
TEST_F(GameControllerTest, ItSaysWhatHappenedBeforeTheChange)
{
    std::vector<std::string> said;
    QObject::connect(&game, &GameController::boardChanged, [&] { said.push_back("changed"); });
    QObject::connect(&game, &GameController::dealt, [&](int stage) {
        said.push_back("dealt " + std::to_string(stage));
    });
    QObject::connect(&game, &GameController::pressed, [&](int button, PressOutcome outcome) {
        // Indexed by the outcome's numeric value, so the names must stay in the order of
        // PressOutcome's enumerators.
        static const char* const names[] = {"refused", "safe", "stage cleared", "final cleared", "hit"};
        said.push_back("pressed " + std::to_string(button) + " " + names[int(outcome)]);
    });
    // Joins what was said since the last call and clears it, so each check covers just the
    // commands between two calls.
    const auto heard = [&] {
        std::string all;
        for (const std::string& one : said)
            all += (all.empty() ? "" : ", ") + one;
        said.clear();
        return all;
    };

    game.start(2);
    EXPECT_EQ(heard(), "dealt 2, changed");
    const int safe = firstButton(false);
    game.press(safe);
    EXPECT_EQ(heard(), "pressed " + std::to_string(safe) + " safe, changed");
    game.press(safe);
    EXPECT_EQ(heard(), "") << "a refused press";
    const int hit = firstButton(true);
    game.press(hit);
    EXPECT_EQ(heard(), "pressed " + std::to_string(hit) + " hit, changed");
    game.finishBoard();
    EXPECT_EQ(heard(), "") << "the end-of-board command waits for the board's end";
    tickToEnd();
    // Called only to throw away the changes reported by the animation.
    heard();
    game.finishBoard();
    EXPECT_EQ(heard(), "dealt 2, changed") << "a retry";
    // Works from a board in play and deals stage 1, whatever stage was reached.
    game.startOver();
    EXPECT_EQ(heard(), "dealt 1, changed");
    game.dealStage(Board::kLastStage);
    heard();
    // A single safe press is enough to clear the last stage, so the outcome is already the final
    // one.
    const int last = firstButton(false);
    game.press(last);
    EXPECT_EQ(heard(), "pressed " + std::to_string(last) + " final cleared, changed");
}

TEST_F(GameControllerTest, TheTimerDrivesTheAnimationToItsEnd)
{
    game.dealStage(1);
    pressHit();
    ASSERT_TRUE(game.animationRuns());
    // Reset after the press, so the count below covers only the frames that follow it.
    frames = 0;
    QCoreApplication::processEvents();
    // Bounds the wait: if the timer never fires, the state check fails after about ten seconds
    // instead of the test hanging.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (game.animationRuns() && std::chrono::steady_clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    EXPECT_EQ(game.board().state(), BoardState::Lost);
    EXPECT_EQ(frames, 49);
    const int changesAtEnd = changes;
    game.animationTick();
    EXPECT_EQ(changes, changesAtEnd) << "a tick with no animation changes nothing";
}

int main(int argc, char** argv)
{
    // Must exist before any test processes events, because Qt's timers are delivered through its
    // event loop.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
