#include "ride/hud/DeskWorkoutProfile.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using Kind = DeskWorkoutProfile::PathStep::Kind;

ScheduleSegment step(double start, double end, std::optional<double> from, std::optional<double> to)
{
    ScheduleSegment s;
    s.start = start;
    s.end = end;
    s.startPowerFTP = from;
    s.endPowerFTP = to;
    return s;
}

TrainingZoneSet fourBounds()
{
    TrainingZoneSet z;
    z.names = {"1", "2", "3", "4", "5"};
    z.upperBounds = {110, 150, 180, 210};
    return z;
}

DeskWorkoutProfile profile(std::vector<ScheduleSegment> segments, bool solid = false)
{
    DeskWorkoutProfile p;
    p.schedule.segments = std::move(segments);
    p.schedule.total = p.schedule.segments.empty() ? 0 : p.schedule.segments.back().end;
    p.ftp = 200;
    p.zones = fourBounds();
    p.solid = solid;
    return p;
}

TEST(DeskWorkoutProfile, EmptyWorkoutDrawsOnlyTheLineAndTheZeroMark)
{
    auto p = profile({});
    p.ftpLine = true;
    p.ftpLabel = "FTP 200";
    p.axis = true;
    const auto d = p.draw(300, 118);
    EXPECT_TRUE(d.blocks.empty() && d.freeRides.empty());
    EXPECT_DOUBLE_EQ(d.duration, 1);
    EXPECT_DOUBLE_EQ(d.plotHeight, 100);
    ASSERT_EQ(d.axis.size(), 1u);
    EXPECT_EQ(d.axis[0], (DeskWorkoutProfile::Label {"0\u2032", {0, 111}}));
    ASSERT_TRUE(d.ftpLineY);
    EXPECT_NEAR(*d.ftpLineY, 100.0 / 6, 1e-9);
    EXPECT_EQ(d.ftpLabel->anchor.x, 300);
    EXPECT_NEAR(d.ftpLabel->anchor.y, 100.0 / 6 - 9, 1e-9);
}

TEST(DeskWorkoutProfile, FreeRideIsADashNearTheBottom)
{
    const auto d = profile({step(0, 600, std::nullopt, std::nullopt), step(600, 1200, std::nullopt, std::nullopt)})
                       .draw(200, 100);
    EXPECT_DOUBLE_EQ(d.ceiling, 1.2);
    ASSERT_EQ(d.freeRides.size(), 2u);
    EXPECT_EQ(d.freeRides[1], (DeskWorkoutProfile::Dash {100, 200, 98, 1}));
}

TEST(DeskWorkoutProfile, RampSplitsAtZonesAndRoundsOnlyItsOuterCorners)
{
    // 50 % to 120 % of 200 W: 100 W to 240 W crosses all four boundaries.
    for (bool solid : {false, true}) {
        const auto d = profile({step(0, 700, 0.5, 1.2)}, solid).draw(700, 100);
        ASSERT_EQ(d.blocks.size(), 5u) << solid;
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(d.blocks[k].zone, k);
        auto quads = [](const DeskWorkoutProfile::Block& b) {
            return std::ranges::count_if(b.path, [](const auto& s) { return s.kind == Kind::quad; });
        };
        if (!solid) {
            for (const auto& b : d.blocks)
                EXPECT_EQ(quads(b), 0);
            // Pieces touch: each starts where the one before ends.
            for (int k = 1; k < 5; ++k)
                EXPECT_DOUBLE_EQ(d.blocks[k].top0.x, d.blocks[k - 1].top1.x);
            EXPECT_DOUBLE_EQ(d.blocks[0].top0.y, 100 * (1 - 0.5 / d.ceiling));
            continue;
        }
        EXPECT_EQ(d.blocks[0].path[2].kind, Kind::quad);
        EXPECT_EQ(quads(d.blocks[0]), 1);
        EXPECT_EQ(quads(d.blocks[2]), 0);
        EXPECT_EQ(d.blocks[4].path[3].kind, Kind::quad);
        EXPECT_EQ(quads(d.blocks[4]), 1);
        EXPECT_DOUBLE_EQ(d.blocks[0].top0.x, 1.0); // the outer inset
        EXPECT_DOUBLE_EQ(d.blocks[4].top1.x, 699.0);
        EXPECT_DOUBLE_EQ(d.blocks[1].path.back().to.x, d.blocks[1].top1.x + 0.3); // overlaps the next
    }
}

TEST(DeskWorkoutProfile, OneSecondBlockInTwoHoursIsATwoPointSliver)
{
    const auto d = profile({step(0, 3600, 0.6, 0.6), step(3600, 3601, 1.0, 1.0), step(3601, 7200, 0.6, 0.6)}, true)
                       .draw(300, 100);
    ASSERT_EQ(d.blocks.size(), 3u);
    const double centre = 300 * 3600.5 / 7200;
    EXPECT_NEAR(d.blocks[1].top0.x, centre - 1, 1e-9);
    EXPECT_NEAR(d.blocks[1].top1.x, centre + 1, 1e-9);
}

TEST(DeskWorkoutProfile, BiasRaisesBlocksAndCeilingButNotTheFTPLine)
{
    auto p = profile({step(0, 60, 1.2, 1.2)});
    p.ftpLine = true;
    p.bias = 1.05;
    const auto d = p.draw(100, 100);
    EXPECT_NEAR(d.ceiling, 1.12 * 1.2 * 1.05, 1e-12);
    EXPECT_NEAR(d.blocks[0].top0.y, 100 * (1 - 1.26 / d.ceiling), 1e-9);
    EXPECT_NEAR(*d.ftpLineY, 100 * (1 - 1 / d.ceiling), 1e-9);
}

TEST(DeskWorkoutProfile, HighlightFadesBlocksThatDoNotOverlap)
{
    auto p = profile({step(0, 60, 0.6, 0.6), step(60, 120, 0.7, 0.7), step(120, 180, std::nullopt, std::nullopt)});
    p.highlight = std::vector<std::pair<double, double>> {};
    for (const auto& b : p.draw(100, 100).blocks)
        EXPECT_DOUBLE_EQ(b.alpha, 0.35);
    p.highlight = std::vector<std::pair<double, double>> {{60, 130}}; // touches the first only at its end
    const auto d = p.draw(100, 100);
    EXPECT_DOUBLE_EQ(d.blocks[0].alpha, 0.35);
    EXPECT_DOUBLE_EQ(d.blocks[1].alpha, 1);
    EXPECT_DOUBLE_EQ(d.freeRides[0].alpha, 1);
}

TEST(DeskWorkoutProfile, MinuteAxisSteps)
{
    struct Case {
        double minutes;
        std::vector<std::string> labels;
    };
    for (const auto& c : {Case {100, {"0′", "10′", "20′", "30′", "40′", "50′", "60′", "70′", "80′", "90′", "100′"}},
                          Case {101, {"0′", "20′", "40′", "60′", "80′", "100′"}},
                          Case {9.9, {"0′"}}}) {
        auto p = profile({step(0, c.minutes * 60, 0.5, 0.5)});
        p.axis = true;
        std::vector<std::string> labels;
        for (const auto& l : p.draw(400, 100).axis)
            labels.push_back(l.text);
        EXPECT_EQ(labels, c.labels) << c.minutes;
    }
}

TEST(DeskWorkoutProfile, MidPointOnABoundaryBelongsToTheHigherZone)
{
    // 0.7525 × 200 W = 150.5 W, exactly the second boundary.
    const auto d = profile({step(0, 60, 0.7525, 0.7525)}).draw(100, 100);
    EXPECT_EQ(d.blocks[0].zone, 2);
}

} // namespace
} // namespace tarvik
