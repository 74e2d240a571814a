#include "core/Bench.h"

#include <cmath>
#include <gtest/gtest.h>

namespace vw::bench {
namespace {

// The spots a rider of the benchmark writes: numbers are kept in order, blanks around them
// trimmed; a piece that is no number is left out and never ends the run.
TEST(BenchSpots, KeepTheNumbersAndLeaveOutTheRest) {
    struct Case {
        const char *text;
        std::vector<float> spots;
    } cases[] = {
        {"100, 2500,x", {100, 2500}},
        {" 300 ", {300}},
        {"+40,-5,1e3", {40, -5, 1000}},
        {"x,,  ,12m", {}},
        {"", {}},
        {"7,\t8\n", {7, 8}},
        {"nan(1),2", {2}},
    };
    for (const auto &c : cases) EXPECT_EQ(spots(c.text), c.spots) << '"' << c.text << '"';
    // A spot that is not a distance measures nothing, but it is a spot.
    const auto odd = spots("nan, inf");
    ASSERT_EQ(odd.size(), 2u);
    EXPECT_TRUE(std::isnan(odd[0]));
    EXPECT_TRUE(std::isinf(odd[1]));
}

} // namespace
} // namespace vw::bench
