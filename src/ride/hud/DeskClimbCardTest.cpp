/*
 * Checks the climb card's texts, rounding and strip positions in both stages, and that equality
 * notices a changed input. `climb` and `at` build the inputs from plain numbers, which then pass
 * through `distance`, `detailsOf` or `make`. Most cases use one climb from 2000 m to 2800 m that
 * rises from 100 m to 160 m, so the expected values can be worked out by hand.
 */
#include "ride/hud/DeskClimbCard.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using Icon = DeskClimbReading::Icon;

// Elevations are in metres and `maxGrade` is a fraction, so the default 0.08 stands for 8 %.
Climb climb(double start, double end, double footElevation, double topElevation, double maxGrade = 0.08)
{
    Climb c;
    c.startMeters = start;
    c.endMeters = end;
    c.startElevation = footElevation;
    c.topElevation = topElevation;
    c.maxGrade = maxGrade;
    return c;
}

// `distance` counts over the whole ride and `lapDistance` within the lap; their difference is the
// start of the lap.
RoutePosition at(double distance, double lapDistance, double elevation)
{
    RoutePosition p;
    p.distanceMeters = distance;
    p.lapDistanceMeters = lapDistance;
    p.elevationMeters = elevation;
    return p;
}

TEST(DeskClimbCard, DistanceTextSwitchesToKilometresAtOneThousand)
{
    struct Case {
        double meters;
        const char* value;
        const char* unit;
    };
    // The switch to kilometres looks at the unrounded metres: 995 rounds up to 1000 but keeps the
    // unit "m", and only 1000 itself becomes "1.0 km".
    for (const Case c : {Case {994, "990", "m"}, Case {995, "1000", "m"}, Case {1000, "1.0", "km"},
                         Case {12345, "12.3", "km"}, Case {0, "0", "m"}, Case {4, "0", "m"}})
        EXPECT_EQ(DeskClimbCard::distance(c.meters), (DeskClimbReading {c.value, c.unit, std::nullopt})) << c.meters;
}

TEST(DeskClimbCard, DetailsOfAClimb)
{
    // 81.4 m of gain over 1250 m is 6.512 %, and a steepest grade of 0.1149 is 11.49 %; both are
    // rounded to one decimal only for display.
    EXPECT_EQ(DeskClimbCard::detailsOf(climb(2000, 3250, 100, 181.4, 0.1149)),
              (std::vector<DeskLabeledReading> {{"1.3", "km", "long"}, {"6.5", "%", "average"}, {"81", "m", "to climb"}, {"11.5", "%", "steepest"}}));
    // Start and end coincide, so the average must come out as zero rather than as a division by
    // zero.
    EXPECT_EQ(DeskClimbCard::detailsOf(climb(500, 500, 20, 20))[1], (DeskLabeledReading {"0.0", "%", "average"}));
}

TEST(DeskClimbCard, AheadOfTheFoot)
{
    const Climb c = climb(2000, 2800, 100, 160);
    // Without a climb there is no card, even though a time on the climb is passed.
    EXPECT_FALSE(DeskClimbCard::make(ClimbPhase::noClimb(), at(1000, 1000, 50), 12));
    struct Case {
        double meters;
        const char* status;
    };
    // 14 rounds down to 10 and 15 rounds up to 20, while 4 would round to 0 and is lifted to 10.
    for (const Case k : {Case {4, "in 10 m"}, Case {14, "in 10 m"}, Case {15, "in 20 m"}, Case {297, "in 300 m"}}) {
        // The ride distance is chosen so that adding `k.meters` gives 7000 in each case. The lap
        // distance of 0 and the 30 seconds have no effect ahead of the foot.
        const auto card = DeskClimbCard::make(ClimbPhase::ahead(c, k.meters), at(2000 - k.meters + 5000, 0, 95), 30);
        ASSERT_TRUE(card);
        EXPECT_EQ(card->status, k.status) << k.meters;
        EXPECT_EQ(card->stage, DeskClimbCard::Stage::ahead);
        EXPECT_DOUBLE_EQ(card->strip.first, 7000);
        EXPECT_DOUBLE_EQ(card->strip.second, 7800);
        EXPECT_EQ(card->details.size(), 4u);
        EXPECT_TRUE(card->readings.empty());
    }
}

TEST(DeskClimbCard, AtTheFootOnTheWayAndAtTheTop)
{
    // Second lap of a 5 km loop: lap start at 5000 m of ride distance.
    const Climb c = climb(2000, 2800, 100, 160);
    struct Case {
        const char* name;
        double ridden;
        double elevation;
        std::optional<double> seconds;
        std::string status;
        std::vector<DeskClimbReading> readings;
    };
    // Half way, 160 - 131.6 leaves 28.4 m, shown as 28. Past the top both differences are negative
    // (-30 m and -3 m) and must read 0, and a missing time leaves the status empty.
    for (const auto& k : std::vector<Case> {
             {"at the foot", 0, 100, 0, "0:00", {{"800", "m", Icon::toTop}, {"60", "m", Icon::climbLeft}}},
             {"half way", 400, 131.6, 95.4, "1:35", {{"400", "m", Icon::toTop}, {"28", "m", Icon::climbLeft}}},
             {"at the top", 800, 160, 200, "3:20", {{"0", "m", Icon::toTop}, {"0", "m", Icon::climbLeft}}},
             {"past it, above it", 830, 163, std::nullopt, "", {{"0", "m", Icon::toTop}, {"0", "m", Icon::climbLeft}}}}) {
        // Both distances grow by `k.ridden`, so the lap start stays at 5000 m and the strip must
        // not move while the rider climbs.
        const auto card = DeskClimbCard::make(ClimbPhase::on(c, k.ridden), at(7000 + k.ridden, 2000 + k.ridden, k.elevation),
                                              k.seconds);
        ASSERT_TRUE(card) << k.name;
        EXPECT_EQ(card->stage, DeskClimbCard::Stage::on);
        EXPECT_EQ(card->status, k.status) << k.name;
        EXPECT_EQ(card->readings, k.readings) << k.name;
        EXPECT_TRUE(card->details.empty());
        EXPECT_DOUBLE_EQ(card->strip.first, 7000) << k.name;
        EXPECT_DOUBLE_EQ(card->strip.second, 7800) << k.name;
        EXPECT_EQ(card->climb, c);
    }
}

TEST(DeskClimbCard, EqualInputsEqualCards)
{
    const Climb c = climb(2000, 2800, 100, 160);
    const auto a = DeskClimbCard::make(ClimbPhase::on(c, 100), at(2100, 2100, 110), 20);
    EXPECT_EQ(a, DeskClimbCard::make(ClimbPhase::on(c, 100), at(2100, 2100, 110), 20));
    // One metre more of elevation changes the height left from 50 to 49, and below one second more
    // changes the status; either is enough to make the cards differ.
    EXPECT_NE(a, DeskClimbCard::make(ClimbPhase::on(c, 100), at(2100, 2100, 111), 20));
    EXPECT_NE(a, DeskClimbCard::make(ClimbPhase::on(c, 100), at(2100, 2100, 110), 21));
}

} // namespace
} // namespace tarvik
