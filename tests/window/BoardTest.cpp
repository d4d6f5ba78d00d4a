/*
 * Checks the ten number buttons and the dealing of boards through a running game window. The tests
 * start the game, deal a chosen stage with the fixture's dealStage(), and compare the board's
 * state with what the buttons and labels show. One test deals thousands of boards to check how the
 * hits are spread.
 */
#include "GameWindowTest.h"

#include "ColouredButton.h"
#include "GameController.h"
#include "CaptionLabel.h"

#include <QPointer>
#include <algorithm>
#include <cmath>

namespace {

class BoardTest : public GameWindowTest {
protected:
    int hitCount() const { return int(indices(true).size()); }
};

} // namespace

TEST_F(BoardTest, GridOfTenButtons)
{
    GameWindow& window = startGame();
    const QPoint expected[] = {{355, 16}, {405, 16}, {455, 16}, {355, 66},  {405, 66},
                               {455, 66}, {355, 116}, {405, 116}, {455, 116}, {355, 166}};
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const ColouredButton* button = window.numberButton(i);
        EXPECT_EQ(button->geometry(), QRect(expected[i], QSize(45, 45)));
        EXPECT_EQ(button->text(), QString::number(i + 1));
        EXPECT_EQ(button->font(), window.numberButton(0)->font());
        EXPECT_EQ(button->fontColor(), QColor(0, 128, 0));
        EXPECT_TRUE(button->isVisible());
        EXPECT_TRUE(button->isEnabled());
    }
    // Pointers are compared, not looks: a deal that replaced the buttons would fail here even if
    // the new ones looked the same.
    const std::vector<ColouredButton*> dealtFirst = window.numberButtons();
    dealStage(4);
    EXPECT_EQ(window.numberButtons(), dealtFirst) << "made once, and shown again at every deal";
}

TEST_F(BoardTest, StageAdvanceAndLabels)
{
    startGame();
    // Besides ordinary stages, the cases take the two ends: stage 0 has no hit and 10 safe
    // buttons, stage 10 has ten hits and none safe. The safe count is 10 minus the stage.
    const struct {
        int stage;
        int dealt;
        const char* safeLeft;
    } cases[] = {
        {1, 1, "9"}, {5, 5, "5"}, {9, 9, "1"}, {0, 0, "10"}, {10, 10, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        dealStage(c.stage);
        EXPECT_EQ(form->board().stage(), c.dealt);
        EXPECT_FALSE(form->board().isCleared());
        EXPECT_EQ(hitCount(), std::max(c.dealt, 0));
        EXPECT_EQ(form->board().pressCount(), 0);
        EXPECT_EQ(form->safeButtonsLeftLabel()->caption(), QString::fromLatin1(c.safeLeft));
        EXPECT_EQ(form->stageLabel()->caption(), QString::number(c.dealt));
    }
}

TEST_F(BoardTest, EveryDealReseedsAndShowsEveryButtonAsNew)
{
    startGame();
    dealStage(2);
    const int safe = firstIndex(false);
    // A safe press hides its button, so the loop below can show that starting over brings it back.
    press(safe);
    ASSERT_FALSE(form->numberButton(safe)->isVisible());
    const int reseeds = fakes.random.reseeds;
    form->game().startOver();
    EXPECT_EQ(fakes.random.reseeds, reseeds + 1);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(form->numberButton(i)->isVisible());
        EXPECT_EQ(form->numberButton(i)->text(), QString::number(i + 1));
        // Three columns, 50 pixels apart each way. Index 9 falls in column 0 of row 3: x = 355 +
        // 0, y = 16 + 150 = 166.
        EXPECT_EQ(form->numberButton(i)->geometry(), QRect(355 + 50 * (i % 3), 16 + 50 * (i / 3), 45, 45));
        EXPECT_EQ(form->numberButton(i)->font(), form->numberButton(0)->font());
    }
    EXPECT_EQ(form->explosion()->bounds().topLeft(), form->character()->bounds().topLeft());
}

TEST_F(BoardTest, ButtonOneIsRestoredAfterAnyBoard)
{
    startGame();
    // Spoils visibility, enabling and colour by hand, so the checks pass only if the deal itself
    // restores all three.
    form->numberButton(0)->setEnabled(false);
    form->numberButton(0)->setVisible(false);
    form->numberButton(0)->setFontColor(Qt::red);
    dealStage(4);
    EXPECT_TRUE(form->numberButton(0)->isVisible());
    EXPECT_TRUE(form->numberButton(0)->isEnabled());
    EXPECT_EQ(form->numberButton(0)->fontColor(), QColor(0, 128, 0));
}

// Over many deals every button is a hit equally often. With 5000 deals at
// stage 3 each button expects 1500 hits; six standard deviations (~190) is a
// bound a fair generator never crosses in practice.
TEST_F(BoardTest, HitsAreUniformAndDistinct)
{
    startGame();
    constexpr int kDeals = 5000;
    constexpr int kStage = 3;
    std::vector<int> counts(10, 0);
    for (int deal = 0; deal < kDeals; ++deal) {
        dealStage(kStage);
        // An index drawn twice would mark one button only and leave fewer than three hits, so this
        // is the check that hits are distinct.
        ASSERT_EQ(hitCount(), kStage);
        for (int i = 0; i < 10; ++i)
            counts[i] += form->board().isHit(i);
    }
    const double expected = double(kDeals) * kStage / 10;
    // Each deal hits a given button with chance 0.3, so the count is binomial: sqrt(5000 * 0.3 *
    // 0.7) is about 32.4. The 0.3 is kStage / 10 written out, and both factors must change along
    // with kStage.
    const double sigma = std::sqrt(kDeals * 0.3 * 0.7);
    for (int i = 0; i < 10; ++i)
        EXPECT_LT(std::abs(counts[i] - expected), 6 * sigma) << "button " << i + 1;
}
