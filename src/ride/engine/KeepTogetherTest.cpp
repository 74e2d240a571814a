/*
 * Checks the median and the starting state of the keep-together band, and the course gap with and
 * without a loop.
 */
#include "ride/engine/KeepTogether.h"
#include "ride/engine/CourseGap.h"

#include <gtest/gtest.h>

#include <limits>

using namespace tarvik;

TEST(KeepTogetherTest, Median)
{
    // The inputs are out of order, so the result depends on the sorting.
    EXPECT_EQ(KeepTogether::median({3, 1, 2}), 2.0);
    EXPECT_EQ(KeepTogether::median({4, 1, 3, 2}), 2.5);
    EXPECT_EQ(KeepTogether::median({7}), 7.0);
    EXPECT_FALSE(KeepTogether::median({}));
}

TEST(KeepTogetherTest, StartsSoloAndIdleFree)
{
    const KeepTogether band;
    EXPECT_EQ(band.state, KeepTogether::State::solo);
    EXPECT_EQ(band.idleFor, 0.0);
}

TEST(CourseGapTest, IsFoldedIntoHalfALapOnALoop)
{
    // 2600 - 100 leaves 500 after whole laps, exactly half a lap, and stays positive; 700 - 100 =
    // 600 is over half and becomes -400. A loop length of 0, below 0 or infinite leaves the plain
    // difference of -980.
    const struct {
        double remote, local;
        std::optional<double> loop;
        double gap;
    } cases[] = {
        {100, 90, std::nullopt, 10},
        {10, 990, std::nullopt, -980},
        {10, 990, 1000.0, 20},
        {990, 10, 1000.0, -20},
        {2600, 100, 1000.0, 500},
        {700, 100, 1000.0, -400},
        {10, 990, 0.0, -980},
        {10, 990, -1000.0, -980},
        {10, 990, std::numeric_limits<double>::infinity(), -980},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(courseGap(c.remote, c.local, c.loop), c.gap) << c.remote << " " << c.local;
}
