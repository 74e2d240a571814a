#include "ride/page/RideMiniProfileGeometry.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// Zones with bounds at 142 and 190 W and an FTP of 250 W.
TrainingZoneSet zones(std::optional<int> ftp = 250)
{
    return {{"Recovery", "Endurance", "Tempo"}, {142, 190}, ftp, {}, Date(0)};
}

RideMiniTrace trace(std::vector<std::optional<double>> targets, std::vector<std::vector<RideMiniTrace::PowerPoint>> power, double peak)
{
    RideMiniTrace t;
    t.targets = std::move(targets);
    t.power = std::move(power);
    t.peak = peak;
    return t;
}

TEST(RideMiniProfileGeometryTest, NothingToDrawIsTheDashedBaseLine)
{
    struct Case {
        const char* name;
        std::optional<RideMiniTrace> trace;
    };
    const Case cases[] = {
        {"no trace yet", std::nullopt},
        {"peak of zero", trace({std::nullopt, std::nullopt}, {}, 0)},
    };
    for (const auto& c : cases) {
        const auto g = RideMiniProfileGeometry::make(c.trace, zones(), 200, 52, 2);
        EXPECT_TRUE(g.dashed) << c.name;
        EXPECT_DOUBLE_EQ(g.baseline, 50) << c.name;
        EXPECT_TRUE(g.bars.empty()) << c.name;
        EXPECT_TRUE(g.lines.empty()) << c.name;
    }
}

TEST(RideMiniProfileGeometryTest, TheScaleTopIsTheLargerOfThePeakAndOneAndAHalfFTP)
{
    // FTP 250, peak 200: the top is 375 W, so 375 W fills the height and 125 W a third of it.
    auto g = RideMiniProfileGeometry::make(trace({375.0, 125.0, 500.0, -10.0}, {}, 200), zones(250), 40, 90, 1);
    ASSERT_EQ(g.bars.size(), 4u);
    EXPECT_DOUBLE_EQ(g.bars[0].top, 0);
    EXPECT_DOUBLE_EQ(g.bars[1].top, 60);
    EXPECT_DOUBLE_EQ(g.bars[2].top, 0);  // above the top: full height, never above the canvas
    EXPECT_DOUBLE_EQ(g.bars[3].top, 90); // negative: on the bottom edge
    // FTP 200, peak 400: the top is 424 W.
    g = RideMiniProfileGeometry::make(trace({424.0}, {{{0, 212}, {1, 424}}}, 400), zones(200), 100, 100, 1);
    EXPECT_DOUBLE_EQ(g.bars[0].top, 0);
    ASSERT_EQ(g.lines.size(), 1u);
    EXPECT_DOUBLE_EQ(g.lines[0][0].y, 50);
    EXPECT_DOUBLE_EQ(g.lines[0][1].x, 100);
    // Without an FTP the peak alone sets the scale.
    g = RideMiniProfileGeometry::make(trace({106.0}, {}, 100), zones(std::nullopt), 10, 100, 1);
    EXPECT_NEAR(g.bars[0].top, 0, 1e-9);
}

TEST(RideMiniProfileGeometryTest, BarsTakeTheirZoneAndKeepToDevicePixels)
{
    // A target on an upper bound belongs to that bound's zone; above every bound, the top zone.
    auto g = RideMiniProfileGeometry::make(trace({142.0, 142.6, 191.0, std::nullopt}, {}, 200), zones(), 100, 50, 1);
    ASSERT_EQ(g.bars.size(), 3u); // the slice without a target draws nothing
    EXPECT_EQ(g.bars[0].zone, 0);
    EXPECT_EQ(g.bars[1].zone, 1);
    EXPECT_EQ(g.bars[2].zone, 2);
    EXPECT_DOUBLE_EQ(g.bars[1].x0, 25);
    EXPECT_DOUBLE_EQ(g.bars[1].x1, 50);

    // 120 slices on 50 points at scale 1: some slices are thinner than a pixel and draw nothing;
    // those drawn are one pixel each and cover the width without overlapping.
    g = RideMiniProfileGeometry::make(trace(std::vector<std::optional<double>>(120, 100.0), {}, 100), zones(), 50, 20, 1);
    EXPECT_EQ(g.bars.size(), 50u);
    double covered = 0;
    for (std::size_t i = 0; i < g.bars.size(); ++i) {
        EXPECT_DOUBLE_EQ(g.bars[i].x1 - g.bars[i].x0, 1);
        if (i > 0) {
            EXPECT_GE(g.bars[i].x0, g.bars[i - 1].x1);
        }
        covered += g.bars[i].x1 - g.bars[i].x0;
    }
    EXPECT_DOUBLE_EQ(covered, 50);
}

TEST(RideMiniProfileGeometryTest, PowerWithoutTargetsIsOnlyTheLine)
{
    const auto g = RideMiniProfileGeometry::make(trace({}, {{{0, 100}, {0.5, 150}}, {{0.8, 120}}}, 150), zones(), 120, 40, 2);
    EXPECT_FALSE(g.dashed);
    EXPECT_TRUE(g.bars.empty());
    ASSERT_EQ(g.lines.size(), 2u);
    EXPECT_EQ(g.lines[1].size(), 1u); // a run of one point is kept for its dot
    EXPECT_DOUBLE_EQ(g.lines[0][1].x, 60);
}

TEST(RideMiniProfileGeometryTest, BlocksOnlyDrawsThePowerFlattenedIntoZoneBlocksWithoutTheLine)
{
    // No targets: the recorded power, 100 W for the first half and 170 W after, becomes two
    // blocks of one zone each; the line is not drawn.
    RideMiniTrace t = trace(std::vector<std::optional<double>>(RideMiniTrace::slices), {{{0, 100}, {0.5, 170}, {0.999, 170}}}, 170);
    const auto plain = RideMiniProfileGeometry::make(t, zones(), 120, 40, 1);
    EXPECT_TRUE(plain.bars.empty()) << "without blocksOnly only planned targets are bars";
    const auto g = RideMiniProfileGeometry::make(t, zones(), 120, 40, 1, true);
    EXPECT_FALSE(g.dashed);
    EXPECT_TRUE(g.lines.empty());
    ASSERT_EQ(g.bars.size(), 120u);
    EXPECT_EQ(g.bars.front().zone, 0);
    EXPECT_EQ(g.bars.back().zone, 1);
    EXPECT_DOUBLE_EQ(g.bars.front().top, g.bars[59].top) << "one block, one height";
    EXPECT_LT(g.bars.back().top, g.bars.front().top);
}

} // namespace
} // namespace tarvik
