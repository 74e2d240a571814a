#include "terrain/base/MeshPrimitives.h"
#include "terrain/base/Ranked.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace vw::terrain;

namespace {

TEST(BudgetRanked, NearestFirstWithAReproducibleNudge) {
    // Without jitter: by score, equal scores in index order, NaN last; adding the zero nudge makes
    // −0 a +0, so it keeps its index order too.
    EXPECT_EQ(budget::ranked({{0, 5}, {1, 2}, {2, 5}, {3, NAN}, {4, 0.0f}, {5, -0.0f}, {6, -1}}, 1, 0),
              (std::vector<uint32_t> {6, 4, 5, 1, 0, 2, 3}));
    // Equal distances are ordered by their hash nudge, the same on every call.
    std::vector<std::pair<uint32_t, float>> equal;
    for (uint32_t i = 0; i < 40; ++i) equal.push_back({i, 10});
    const auto once = budget::ranked(equal, 0xB0D6 ^ 7, 6), again = budget::ranked(equal, 0xB0D6 ^ 7, 6);
    EXPECT_EQ(once, again);
    for (size_t k = 0; k + 1 < once.size(); ++k)
        EXPECT_LE(vw::mesh::hash01(0xB0D6 ^ 7, int32_t(once[k]), 17), vw::mesh::hash01(0xB0D6 ^ 7, int32_t(once[k + 1]), 17));
    // A nudge below the jitter never passes an item more than the jitter nearer.
    const auto far = budget::ranked({{0, 100}, {1, 106.5f}}, 3, 6);
    EXPECT_EQ(far, (std::vector<uint32_t> {0, 1}));
}

} // namespace
