/*
 * Plays the animations that end a board, the falling missile with its explosion and the banner, by
 * calling the tick itself instead of waiting for the timer. After a tick the tests compare the
 * back buffer with the clean landscape and the sprite, and at the end they check what the window
 * shows. The exact tick counts and positions are part of what is tested, so a change of speed or
 * path has to be made here too.
 */
#include "GameWindowTest.h"

#include "ColouredButton.h"
#include "CaptionLabel.h"

#include <QAction>
#include <QPaintEvent>
#include <QTimer>

namespace {

// Counts the paint events a widget receives and the areas they cover.
class PaintCounter : public QObject {
public:
    // The widget only refers to the counter. Qt drops the filter when the counter is destroyed, so
    // it can live on a test's stack.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            painted += static_cast<QPaintEvent*>(event)->region();
        }
        // False lets the event go on to the widget, which still paints as usual.
        return false;
    }
};

class AnimationTest : public GameWindowTest {
protected:
    void tick() { form->tickAnimation(); }

    // The back buffer shows the clean playfield outside the sprite's block and
    // the sprite wherever its mask is black.
    void expectSpriteComposedAt(const PictureView& sprite, const PictureView& mask, int y)
    {
        const QImage& frame = form->backBuffer()->picture();
        const QImage& clean = form->cleanLandscape()->picture();
        const QRect block(sprite->left(), y, sprite->width(), sprite->height());
        // Looks at every seventh row and third column, which keeps a check on each tick cheap.
        for (int row = 0; row < frame.height(); row += 7) {
            for (int x = 0; x < clean.width(); x += 3) {
                const QPoint p(x, row);
                if (!block.contains(p)) {
                    // A trace of the sprite left from an earlier tick would show up here, since it
                    // lies outside the present block.
                    ASSERT_EQ(frame.pixel(p), clean.pixel(p)) << x << "," << row;
                } else if (mask->picture().pixel(p - block.topLeft()) == 0xFF000000u) {
                    // Inside the block, pixels whose mask is not black are not compared at all.
                    ASSERT_EQ(frame.pixel(p), sprite->picture().pixel(p - block.topLeft())) << x << "," << row;
                }
            }
        }
    }
};

} // namespace

// Follows a lost board from the press to the end button: 43 ticks of falling, then the explosion
// moving up and to the left.
TEST_F(AnimationTest, MissileFallsExplodesAndEndsOnTick49)
{
    GameWindow& window = startGame();
    dealStage(1);
    press(firstIndex(true));
    std::vector<QPoint> explosionShown;
    int ticks = 0;
    // The limit of 100 ends the loop should the animation never stop; the count below then fails.
    while (window.animationTimer()->isActive() && ticks < 100) {
        tick();
        ++ticks;
        if (ticks <= 43) {
            // The first tick draws at -70 and each later one 5 lower, so tick 43 draws at -70 + 5
            // * 42 = 140.
            const int drawnAt = -70 + 5 * (ticks - 1);
            EXPECT_TRUE(window.character()->visible());
            expectSpriteComposedAt(window.missileSprite(), window.missileMask(), drawnAt);
            EXPECT_EQ(window.landscape()->picture(), window.backBuffer()->picture().copy(window.landscape()->bounds()))
                << "the frame is copied into the playfield, to be painted at the next tick";
        }
        if (window.explosion()->visible())
            explosionShown.push_back(window.explosion()->bounds().topLeft());
    }
    EXPECT_EQ(ticks, 49);
    // Each place is 15 left of and 15 above the one before. The explosion makes one more such
    // step, to (-10, 150), but is hidden by the end of that tick, so that place is checked apart.
    const std::vector<QPoint> expected{{65, 225}, {50, 210}, {35, 195}, {20, 180}, {5, 165}};
    EXPECT_EQ(explosionShown, expected);
    EXPECT_EQ(window.explosion()->bounds().topLeft(), QPoint(-10, 150));

    EXPECT_FALSE(window.character()->visible());
    EXPECT_FALSE(window.explosion()->visible());
    EXPECT_TRUE(window.gameOverPicture()->visible());
    EXPECT_TRUE(window.endOfBoardButton()->isVisible());
    EXPECT_EQ(window.endOfBoardButton()->text(), QStringLiteral("もう一度"));
    EXPECT_FALSE(window.gameMenu()->isEnabled());
    // One more than the five places seen, as many as there are places with the hidden one.
    EXPECT_EQ(fakes.effectSounds.played.count(dataFile("explod11.wav")), 6);
    for (const auto& button : window.numberButtons())
        EXPECT_EQ(button->fontColor(), QColor(0, 128, 0)) << "stage 1 shows no red hit";
}

// Stage 4 has four hits. The pressed one keeps its green, so three buttons turn red.
TEST_F(AnimationTest, LostBoardShowsTheOtherHitsInRed)
{
    GameWindow& window = startGame();
    dealStage(4);
    const int pressed = firstIndex(true);
    press(pressed);
    tickAnimationToEnd();
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const bool red = window.board().isHit(i) && i != pressed;
        EXPECT_EQ(window.numberButton(i)->fontColor(), red ? QColor(255, 0, 0) : QColor(0, 128, 0));
    }
}

// A cleared board runs the banner down from -80, 5 a tick; tick 35 draws at -80 + 5 * 34 = 90.
TEST_F(AnimationTest, BannerStopsOnTick35DrawnAt90)
{
    GameWindow& window = startGame();
    dealStage(3);
    pressAllSafe();
    int ticks = 0;
    while (window.animationTimer()->isActive() && ticks < 100) {
        tick();
        ++ticks;
        expectSpriteComposedAt(window.bannerSprite(), window.bannerMask(), -80 + 5 * (ticks - 1));
    }
    EXPECT_EQ(ticks, 35);
    // Checked again after the loop: the banner stays in the back buffer once the timer has
    // stopped.
    expectSpriteComposedAt(window.bannerSprite(), window.bannerMask(), 90);
    EXPECT_EQ(window.endOfBoardButton()->text(), QStringLiteral("次へ"));
    EXPECT_TRUE(window.endOfBoardButton()->isVisible());
    EXPECT_FALSE(window.fortuneLabel()->isVisible());
    // On a cleared board no hit was pressed, so all three must be red.
    for (int i = 0; i < 10; ++i) {
        if (window.board().isHit(i)) {
            EXPECT_EQ(window.numberButton(i)->fontColor(), QColor(255, 0, 0));
        }
    }
}

// Clearing stage 9 takes as many ticks as any banner but ends differently: the fortune label
// appears, the number buttons go and the end button offers a start from the beginning.
TEST_F(AnimationTest, FinalBannerShowsTheGreatFortune)
{
    GameWindow& window = startGame();
    dealStage(9);
    pressAllSafe();
    EXPECT_EQ(tickAnimationToEnd(), 35);
    EXPECT_EQ(window.endOfBoardButton()->text(), QStringLiteral("最初から"));
    EXPECT_TRUE(window.fortuneLabel()->isVisible());
    EXPECT_EQ(window.fortuneLabel()->caption(), QStringLiteral("今日は大吉！！"));
    EXPECT_EQ(window.backBuffer()->picture().size(), QSize(506, 468));
    for (const auto& button : window.numberButtons())
        EXPECT_FALSE(button->isVisible());
}

TEST_F(AnimationTest, MissingPlayfieldAtTheImpactIsReportedOnceAndTheGameEnds)
{
    GameWindow& window = startGame();
    dealStage(2);
    press(firstIndex(true));
    // Removed only after the press, so the file is missing while the animation already runs.
    removeDataFile(QStringLiteral("Haikei.bmp"));
    // The failure must not cut the animation short: the count is the same as for an undisturbed
    // missile.
    EXPECT_EQ(tickAnimationToEnd(), 49);
    // An assertion, since the next check reads the first box and there must be one.
    ASSERT_EQ(fakes.boxes.shown.size(), 1u);
    EXPECT_EQ(fakes.boxes.shown[0].text,
              QStringLiteral("ファイル %1 は開けません.").arg(dataFile("Haikei.bmp")));
    EXPECT_TRUE(window.endOfBoardButton()->isVisible());
    EXPECT_TRUE(window.gameOverPicture()->visible());
}

TEST_F(AnimationTest, EveryTickRepaintsThePlayfieldAtOnce)
{
    GameWindow& window = startGame();
    dealStage(1);
    press(firstIndex(true));
    // Installed after the press, so that paints caused by the deal and the press are not counted.
    PaintCounter counter(window.playfield());
    tick();
    // No event loop runs between the tick and this line, so a repaint merely queued would leave
    // the count at 0.
    EXPECT_EQ(counter.paints, 1) << "painted within the tick, not at the next event loop turn";
    EXPECT_TRUE(counter.painted.contains(window.landscape()->bounds().intersected(window.boardView()->rect())));
}
