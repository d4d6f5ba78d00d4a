/*
 * Steps the missile, the banner and a board that animates one of them, checking each frame's
 * position and when the run ends. No timer is involved: the tests call tick themselves and count
 * from 1, so the first frame shows the start position.
 */
#include "BannerCourse.h"
#include "Board.h"
#include "MissileCourse.h"

#include <gtest/gtest.h>
#include <vector>

// The layout's character stands at (80, 240); the missile is 100 high.
TEST(CoursesTest, MissileFallsExplodesOnTick44AndEndsOnTick49)
{
    MissileCourse course(240, 100, {80, 240});
    std::vector<QPoint> explosion;
    int ticks = 0;
    MissileFrame frame;
    do {
        frame = course.tick();
        ++ticks;
        // Tick 44 gives -70 + 5 * 43 = 145, which puts the foot of the 100 high missile at 245,
        // just past 240.
        EXPECT_EQ(frame.missileY, -70 + 5 * (ticks - 1));
        EXPECT_EQ(frame.explosionAt.has_value(), ticks >= 44) << "tick " << ticks;
        if (frame.explosionAt)
            explosion.push_back(*frame.explosionAt);
        EXPECT_EQ(frame.gameOver, ticks == 49) << "tick " << ticks;
    } while (!frame.gameOver && ticks < 100);
    // One point for each of ticks 44 to 49, starting at (80 - 15, 240 - 15) and moving 15 left and
    // up each time.
    const std::vector<QPoint> expected{{65, 225}, {50, 210}, {35, 195}, {20, 180}, {5, 165}, {-10, 150}};
    EXPECT_EQ(explosion, expected);
}

TEST(CoursesTest, AShorterFallForATallerMissile)
{
    MissileCourse course(240, 150, {80, 240});
    int ticks = 1;
    while (!course.tick().explosionAt)
        ++ticks;
    // 50 pixels more height at 5 a tick saves 10 of the 44 ticks.
    EXPECT_EQ(ticks, 34) << "the missile's foot meets the character 10 pixels deep";
}

TEST(CoursesTest, BannerSlidesDownAndRestsOnTick35At90)
{
    BannerCourse course;
    int ticks = 0;
    BannerFrame frame;
    do {
        frame = course.tick();
        ++ticks;
        EXPECT_EQ(frame.bannerY, -80 + 5 * (ticks - 1));
    } while (!frame.rests && ticks < 100);
    EXPECT_EQ(ticks, 35);
    EXPECT_EQ(frame.bannerY, 90);
}

TEST(CoursesTest, TheBoardRunsOneAnimationAtATime)
{
    Board board;
    board.resumeAt(1);
    // The chooser always returns 0, so button 0 is left alone and pressing the others clears the
    // board.
    board.deal([](int) { return 0; });
    for (int i = 1; i < Board::kButtonCount; ++i)
        board.press(i);
    int ticks = 0;
    while (const std::optional<AnimationFrame> frame = board.animationTick()) {
        ASSERT_TRUE(std::holds_alternative<BannerFrame>(*frame));
        ++ticks;
    }
    EXPECT_EQ(ticks, 35);
    EXPECT_TRUE(board.hasEnded());
    EXPECT_FALSE(board.animationTick().has_value()) << "a tick after the end is refused";
}
