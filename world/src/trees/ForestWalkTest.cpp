#include "trees/ForestWalk.h"

#include <gtest/gtest.h>

using vw::terrain::forest::tileCorners;
using Corners = std::vector<std::pair<float, float>>;

TEST(ForestWalk, OneCornerPerStoredTileInRowOrder) {
    const uint32_t one[] = {0}, none[] = {0xFFFFFFFFu};
    EXPECT_EQ(tileCorners(25, 25, 100, -50, one, 1), (Corners {{100, -50}}));
    EXPECT_TRUE(tileCorners(25, 25, 100, -50, none, 1).empty());
    // 49 × 30 cells: tiles at columns 0 and 24 of rows 0 and 24; the middle one not stored.
    const uint32_t four[] = {0, 0xFFFFFFFFu, 1, 2};
    EXPECT_EQ(tileCorners(49, 30, 0, 0, four, 2), (Corners {{0, 0}, {0, 216}, {216, 216}}));
    // A grid of one cell row has no tile corner, and a short table ends the walk safely.
    EXPECT_TRUE(tileCorners(49, 1, 0, 0, four, 2).empty());
    EXPECT_EQ(tileCorners(49, 49, 0, 0, std::span(four, 1), 2), (Corners {{0, 0}}));
}
