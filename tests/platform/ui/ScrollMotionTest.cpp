/*
 * Checks the scrolling curves as pure functions of time, with no view or clock: a motion is built
 * from a start offset, a velocity and its limits or target, then sampled through offsetAt up to
 * duration.
 */
#include "platform/ui/lists/ScrollMotion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using ui::ScrollMotion;

TEST(ScrollMotion, DecelerationSlowsDownAndComesToRest) {
    const auto m = ScrollMotion::decelerating(100, 1000, 0, 100000, true);
    // The rate gives 1000 / 2.002, about 499.5 points, so rest is near 599.5; the limit of 100000
    // is too far off to interfere.
    EXPECT_DOUBLE_EQ(m.offsetAt(0), 100);
    // A rate of 0.998 per millisecond carries 1000 pt/s about 500 points.
    EXPECT_NEAR(m.finalOffset(), 100 + 1000 / (-1000 * std::log(0.998)), 1.0);
    // The huge first value lets the first step pass, as it has no earlier step to be shorter than.
    double last = m.offsetAt(0), lastStep = 1e9;
    for (double t = 0.05; t < m.duration(); t += 0.05) {
        const double step = m.offsetAt(t) - last;
        EXPECT_GT(step, 0);
        EXPECT_LT(step, lastStep);
        last = m.offsetAt(t);
        lastStep = step;
    }
    EXPECT_GT(m.duration(), 1.0);
    EXPECT_LT(m.duration(), 5.0);
}

TEST(ScrollMotion, StopsAtTheEndWithoutBounce) {
    // Left alone, 3000 points per second would carry it about 1500 points, well past the end at
    // 1000.
    const auto m = ScrollMotion::decelerating(900, 3000, 0, 1000, false);
    EXPECT_DOUBLE_EQ(m.finalOffset(), 1000);
    for (double t = 0; t <= m.duration(); t += 0.01) EXPECT_LE(m.offsetAt(t), 1000.0 + 1e-9);
}

TEST(ScrollMotion, BouncesPastTheEndAndReturns) {
    const auto m = ScrollMotion::decelerating(900, 3000, 0, 1000, true);
    double furthest = 0;
    for (double t = 0; t <= m.duration(); t += 0.005) furthest = std::max(furthest, m.offsetAt(t));
    EXPECT_GT(furthest, 1000);
    EXPECT_DOUBLE_EQ(m.finalOffset(), 1000);
}

TEST(ScrollMotion, ReleasedBeyondTheStartSettlesBack) {
    const auto m = ScrollMotion::decelerating(-80, 0, 0, 500, true);
    EXPECT_DOUBLE_EQ(m.offsetAt(0), -80);
    EXPECT_GT(m.offsetAt(0.1), -80);
    EXPECT_DOUBLE_EQ(m.finalOffset(), 0);
    EXPECT_LT(m.duration(), 1.0);
}

TEST(ScrollMotion, SettlingReachesItsTarget) {
    // The starting velocity points away from the target, so the motion has to turn round.
    const auto m = ScrollMotion::settling(120, -400, 375);
    EXPECT_DOUBLE_EQ(m.finalOffset(), 375);
    // Being within a point just before the end rules out a jump to the target at the last moment.
    EXPECT_NEAR(m.offsetAt(m.duration() - 0.01), 375, 1.0);
}
