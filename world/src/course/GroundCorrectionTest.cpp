#include "course/GroundCorrection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using vw::skyline::GroundCorrection;

namespace ground_correction_test {

// Three nodes along a row, two rows, 150 m apart, from (0, 0).
GroundCorrection grid() { return {{10, 20, 30, 40, 50, 60}, {0, 0}, 3, 2}; }

TEST(GroundCorrection, BilinearOnTheGridAndHeldInsideIt) {
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float x, z, lift;
    } cases[] = {
        {0, 0, 10},                                                                              // on a node
        {75, 0, 15},                                                                             // half way along the first row
        {150, 75, 35},                                                                           // half way down the middle column
        {112.5f, 37.5f, 0.75f * 17.5f + 0.25f * 47.5f},                                          // a quarter down, three quarters along
        {150, 150, 20 * 0.001f + 50 * 0.999f},                                                   // the last row: held 0.1 % inside the grid
        {300, 150, 0.001f * (0.001f * 20 + 0.999f * 30) + 0.999f * (0.001f * 50 + 0.999f * 60)}, // last node
        {-500, -500, 10},                                                                        // beyond the grid: its nearest corner
        {1e9f, -1e9f, 0.001f * 20 + 0.999f * 30},                                                // far beyond the other corner
        {inf, 0, 0.001f * 20 + 0.999f * 30},
        {NAN, NAN, 10}, // no position: the first node, never out of the grid
    };
    const GroundCorrection g = grid();
    for (const auto &c : cases) EXPECT_NEAR(g.at(c.x, c.z), c.lift, 1e-3) << c.x << ", " << c.z;
    // The origin moves the grid in the world.
    GroundCorrection moved = grid();
    moved.origin = {-150, 300};
    EXPECT_NEAR(moved.at(-75, 300), 15, 1e-4);
}

TEST(GroundCorrection, AGridTooSmallToInterpolateCorrectsNothing) {
    const GroundCorrection cases[] = {
        {{5, 6, 7}, {0, 0}, 3, 1},       // one row
        {{5, 6}, {0, 0}, 1, 2},          // one column
        {{1, 2, 3, 4, 5}, {0, 0}, 3, 2}, // fewer values than nodes
        {{}, {0, 0}, 0, 0},
    };
    for (const auto &g : cases) EXPECT_EQ(g.at(10, 10), 0) << g.cols << " × " << g.rows;
}

} // namespace ground_correction_test
