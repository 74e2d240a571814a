#include "training/NormalizedPower.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace tarvik {
namespace {

using Powers = std::vector<std::optional<int>>;

// `count` seconds of the same reading.
Powers held(std::size_t count, std::optional<int> watts) { return Powers(count, watts); }

Powers joined(std::initializer_list<Powers> parts)
{
    Powers out;
    for (const auto& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

NormalizedPower over(const Powers& powers)
{
    return NormalizedPower::of(powers, [](const std::optional<int>& watts) { return watts; });
}

// The fourth root of the mean fourth power of the given rolling averages.
double rootOfMeanFourth(std::initializer_list<double> averages)
{
    double sum = 0;
    for (double a : averages)
        sum += std::pow(a, 4);
    return std::pow(sum / static_cast<double>(averages.size()), 0.25);
}

TEST(NormalizedPowerTest, WorkedSeries)
{
    struct Case {
        std::string what;
        Powers powers;
        std::optional<double> watts;
    };
    const std::vector<Case> cases {
        {"no seconds", {}, std::nullopt},
        {"no power at all", held(40, std::nullopt), std::nullopt},
        {"one second", {250}, 250.0},
        {"steady under the window", held(29, 180), 180.0},
        {"steady across the window", held(31, 180), 180.0},
        {"steady hour", held(3600, 200), 200.0},
        {"zeros only", held(45, 0), 0.0},
        // A short ride averages what the window holds so far: 100, then (100 + 300) / 2.
        {"short ride", {100, 300}, rootOfMeanFourth({100, 200})},
        // A zero is a value: it counts in the window and lowers the average.
        {"zero then power", {0, 200}, rootOfMeanFourth({0, 100})},
        // A gap adds no term and is not counted in the window.
        {"gap inside the window", {100, std::nullopt, 300}, rootOfMeanFourth({100, 200})},
        // The window counts seconds: an empty second 30 places back leaves nothing to drop, so
        // the window holds the 30 values of 100 that follow it.
        {"gap leaving the window", joined({{std::nullopt}, held(30, 100)}), 100.0},
        // After half a minute without power the window starts afresh.
        // After half a minute without power the window starts afresh: 30 averages of 400, then 100.
        {"long gap", joined({held(30, 400), held(30, std::nullopt), {100}}),
         std::pow((30 * std::pow(400.0, 4) + std::pow(100.0, 4)) / 31, 0.25)},
    };
    for (const auto& c : cases) {
        const auto np = over(c.powers).watts();
        ASSERT_EQ(np.has_value(), c.watts.has_value()) << c.what;
        if (np) {
            EXPECT_NEAR(*np, *c.watts, 1e-9) << c.what;
        }
    }
}

TEST(NormalizedPowerTest, TheRollingWindowIsThirtySeconds)
{
    // 30 s at 300 then 30 s at 0: the window empties of 300 one second at a time, 29 averages on
    // the way down and a last one of 0.
    const auto np = *over(joined({held(30, 300), held(30, 0)})).watts();
    double sum = 30 * std::pow(300.0, 4);
    for (int k = 1; k <= 30; ++k)
        sum += std::pow(300.0 * (30 - k) / 30, 4);
    EXPECT_NEAR(np, std::pow(sum / 60, 0.25), 1e-9);
}

TEST(NormalizedPowerTest, WholeWattsRoundAndSumsOutOfRangeReadZero)
{
    EXPECT_FALSE(NormalizedPower {}.wholeWatts());
    // Averages of 200 and 200.5 give 200.25; of 200 and 201, 200.502.
    EXPECT_EQ(over({200, 201}).wholeWatts(), 200);
    EXPECT_EQ(over({200, 202}).wholeWatts(), 201);

    NormalizedPower broken;
    broken.terms = 1;
    broken.fourthPowers = std::numeric_limits<double>::infinity();
    EXPECT_EQ(broken.watts(), 0.0);
    EXPECT_EQ(broken.wholeWatts(), 0);
}

} // namespace
} // namespace tarvik
