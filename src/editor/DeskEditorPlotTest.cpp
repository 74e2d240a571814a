// The editor plot's geometry: scale, grid, ticks, pieces, outline, drop positions, handles and
// their drag rule, and the palette's silhouettes.
#include "editor/DeskEditorHandle.h"
#include "editor/DeskEditorPlot.h"
#include "editor/DeskSilhouette.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// The names are all alike, since these tests compare zone indices.
TrainingZoneSet zones(std::vector<int> bounds)
{
    TrainingZoneSet set;
    set.upperBounds = std::move(bounds);
    set.names.assign(set.upperBounds.size() + 1, "Z");
    return set;
}

BlockDraft steady(double seconds, double power)
{
    return BlockDraft(WorkoutBlock::steady(seconds, power));
}

// The durations, powers and repeat count come from BlockDraft's defaults, so changing those moves
// the expected positions in the tests below.
BlockDraft draft4x()
{
    BlockDraft draft;
    draft.kind = EditableBlockKind::interval; // 4 × 60 s at 1.1 and 60 s at 0.5
    return draft;
}

TEST(DeskEditorPlotTest, TheScaleSpansAtLeastHalfAnHourAndOneHundredThirtyPercent)
{
    struct Case {
        std::vector<BlockDraft> drafts;
        double total;
        double ceiling;
        std::vector<double> grid;
    };
    BlockDraft free(WorkoutBlock::freeRide(600));
    // Powers of 1.2 and 1.25 straddle the third grid line: their ceilings are 1.464 and 1.525, and
    // 1.5 is drawn just under the second. The falling ramp shows that the peak may be the power at
    // the start.
    const std::vector<Case> cases {
        {{}, 1800, 1.3, {0.5, 1.0}},
        {{steady(1200, 0.8)}, 1800, 1.3, {0.5, 1.0}},
        {{steady(1200, 1.2)}, 1800, 1.2 * 1.22, {0.5, 1.0}},
        {{steady(1200, 1.25)}, 1800, 1.25 * 1.22, {0.5, 1.0, 1.5}},
        {{steady(3000, 0.5), free}, 3600, 1.3, {0.5, 1.0}},
        {{BlockDraft(WorkoutBlock::ramp(60, 1.4, 0.3, RampKind::ramp))}, 1800, 1.4 * 1.22, {0.5, 1.0, 1.5}},
    };
    for (const Case& c : cases) {
        const auto scale = DeskEditorPlot::Scale::live(c.drafts);
        EXPECT_DOUBLE_EQ(scale.total, c.total);
        EXPECT_DOUBLE_EQ(scale.ceiling, c.ceiling);
        EXPECT_EQ((DeskEditorPlot {1000, 300, scale}.gridLines()), c.grid);
    }
}

TEST(DeskEditorPlotTest, MinuteTicksStepByFiveTenOrTwenty)
{
    struct Case {
        double total;
        std::vector<int> ticks;
    };
    // 2400 s are exactly 40 minutes and keep the step of 5. 2700 s step by 10, so the last tick is
    // 40 although the plot runs to 45. 6060 s are just over the 100 minutes at which the step
    // becomes 20.
    for (const Case& c : {Case {1800, {0, 5, 10, 15, 20, 25, 30}}, Case {5400, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90}},
                          Case {6060, {0, 20, 40, 60, 80, 100}}, Case {2700, {0, 10, 20, 30, 40}},
                          Case {2400, {0, 5, 10, 15, 20, 25, 30, 35, 40}}})
        EXPECT_EQ((DeskEditorPlot {800, 300, {c.total, 1.3}}.minuteTicks()), c.ticks) << c.total;
}

TEST(DeskEditorPlotTest, TimesAndPowersMapIntoThePlotArea)
{
    // The size is picked for round numbers: 1840 − 40 leaves 1800 pt for 1800 s, so one second is
    // one point. The base is 356 − 26 = 330 and the span 330 − 30 = 300.
    const DeskEditorPlot plot {1840, 356, {1800, 1.3}};
    EXPECT_DOUBLE_EQ(plot.k(), 1);
    EXPECT_DOUBLE_EQ(plot.x(0), 40);
    EXPECT_DOUBLE_EQ(plot.x(1800), 1840);
    EXPECT_DOUBLE_EQ(plot.time(20), 0);
    EXPECT_DOUBLE_EQ(plot.time(140), 100);
    EXPECT_DOUBLE_EQ(plot.base(), 330);
    EXPECT_DOUBLE_EQ(plot.span(), 300);
    EXPECT_DOUBLE_EQ(plot.y(1.3), 30);
    EXPECT_DOUBLE_EQ(plot.y(0), 330);
    // Each lower limit applies at once: the width less the gutter would be −30, the total is half
    // a second, and the height less the bottom band would be −16.
    const DeskEditorPlot tiny {10, 10, {0.5, 1.3}};
    EXPECT_DOUBLE_EQ(tiny.k(), 1) << "a plot width of at least 1 over a divisor of at least 1";
    EXPECT_DOUBLE_EQ(tiny.base(), 31);
    EXPECT_DOUBLE_EQ(tiny.span(), 1);
    // A 20-minute workout ends two thirds of the way across.
    const DeskEditorPlot wide {940, 300, DeskEditorPlot::Scale::live({steady(1200, 0.7)})};
    // 900 pt of plot for the minimum of 1800 s puts 1200 s at 600 pt after the gutter.
    EXPECT_DOUBLE_EQ(wide.x(1200), 40 + 600);
}

TEST(DeskEditorPlotTest, BlocksAreCutIntoZonePieces)
{
    const TrainingZoneSet set = zones({110, 150, 180});
    const DeskEditorPlot plot {1840, 356, {1800, 1.3}};
    // The blocks take 400, 480, 100 and 3 s, so they start at 0, 400, 880 and 980.
    const auto placed = DeskPlacedBlock::place(
        {BlockDraft(WorkoutBlock::ramp(400, 0.5, 0.9, RampKind::ramp)), draft4x(), BlockDraft(WorkoutBlock::freeRide(100)), steady(3, 1)});
    ASSERT_EQ(placed.size(), 4u);
    EXPECT_EQ(placed[1].start, 400);
    EXPECT_EQ(placed[2].start, 880);

    const auto ramp = plot.pieces(placed[0], 200, set);
    ASSERT_EQ(ramp.size(), 3u);
    // The ramp covers 40 to 440 pt, less 1.5 pt at each end because it has a single segment.
    const double x0 = 41.5, x1 = 438.5;
    EXPECT_EQ(ramp[0].zone, 0);
    EXPECT_EQ(ramp[1].zone, 1);
    EXPECT_EQ(ramp[2].zone, 2);
    EXPECT_DOUBLE_EQ(ramp[0].x0, x0);
    // The ramp climbs from 100 to 180 W. Its zone changes lie at 110.5 and 150.5 W, so at 10.5 /
    // 80 = 0.13125 and 50.5 / 80 = 0.63125 of the way. 180 W is still within the third zone, so
    // there is no fourth piece.
    EXPECT_DOUBLE_EQ(ramp[0].x1, x0 + (x1 - x0) * 0.13125);
    EXPECT_DOUBLE_EQ(ramp[1].x1, x0 + (x1 - x0) * 0.63125);
    EXPECT_DOUBLE_EQ(ramp[2].x1, x1);
    EXPECT_DOUBLE_EQ(ramp[0].y1, ramp[1].y0) << "one straight top line";
    EXPECT_DOUBLE_EQ(ramp[2].y1, plot.y(0.9));

    const auto intervals = plot.pieces(placed[1], 200, set);
    // Four repetitions of work and recovery make eight segments, each within one zone and so one
    // piece.
    ASSERT_EQ(intervals.size(), 8u);
    EXPECT_DOUBLE_EQ(intervals[0].x0, plot.x(400) + 1.5);
    // An inner joint is inset by 0.5 pt on either side, while the first and last edges of the
    // block keep the 1.5 pt.
    EXPECT_DOUBLE_EQ(intervals[0].x1, plot.x(460) - 0.5);
    EXPECT_DOUBLE_EQ(intervals[1].x0, plot.x(460) + 0.5);
    EXPECT_DOUBLE_EQ(intervals[7].x1, plot.x(880) - 1.5);

    const auto free = plot.pieces(placed[2], 200, set);
    ASSERT_EQ(free.size(), 1u);
    EXPECT_FALSE(free[0].zone);
    EXPECT_DOUBLE_EQ(free[0].y0, plot.y(0.5));
    // The two insets of 1.5 pt use up the whole width. The block must still be adjustable, hence
    // the check on its handles.
    EXPECT_TRUE(plot.pieces(placed[3], 200, set).empty()) << "3 pt wide: no piece";
    EXPECT_EQ(DeskEditorHandle::all(placed[3], plot).size(), 2u) << "its handles are still there";
}

TEST(DeskEditorPlotTest, TheOutlineLeavesRoomForItsLabelAndDropsSitBetweenBlocks)
{
    const DeskEditorPlot plot {1840, 356, {1800, 1.3}};
    const auto placed = DeskPlacedBlock::place({steady(300, 1.0), steady(600, 0.5)});
    const auto outline = plot.outline(placed[0]);
    const double top = plot.y(1.0);
    // The block spans 40 to 340 pt, inset to 41.5 and 338.5. The frame adds 4 pt on both sides,
    // and the label is centred at 190.
    EXPECT_DOUBLE_EQ(outline.x, 41.5 - 4);
    EXPECT_DOUBLE_EQ(outline.y, top - 28);
    EXPECT_DOUBLE_EQ(outline.width, 338.5 - 41.5 + 8);
    EXPECT_DOUBLE_EQ(outline.height, plot.base() - top + 32);
    EXPECT_DOUBLE_EQ(outline.labelX, 190);
    EXPECT_DOUBLE_EQ(outline.labelY, top - 14);
    EXPECT_DOUBLE_EQ(plot.dropX(0, placed), 40);
    EXPECT_DOUBLE_EQ(plot.dropX(1, placed), 340);
    EXPECT_DOUBLE_EQ(plot.dropX(2, placed), 940);
    // A slot beyond the two blocks gives the end of the last one, the same place as slot 2.
    EXPECT_DOUBLE_EQ(plot.dropX(9, placed), 940);
}

TEST(DeskEditorPlotTest, HandlesSitOnTopsAndRightEdges)
{
    const DeskEditorPlot plot {1840, 356, {1800, 1.3}};
    const auto mid = [&](double p) { return (plot.base() + plot.y(p)) / 2; };
    // Places the draft alone, so that it starts at time 0 and its left edge is at x = 40.
    const auto one = [&](const BlockDraft& draft) { return DeskEditorHandle::all(DeskPlacedBlock::place({draft})[0], plot); };

    const auto steadyHandles = one(steady(300, 0.8));
    ASSERT_EQ(steadyHandles.size(), 2u);
    EXPECT_EQ(steadyHandles[0].id, "power");
    // The power handle sits in the middle between 40 and 340, the duration handle on the right
    // edge.
    EXPECT_DOUBLE_EQ(steadyHandles[0].x, 190);
    EXPECT_DOUBLE_EQ(steadyHandles[1].x, 340);
    EXPECT_DOUBLE_EQ(steadyHandles[1].y, mid(0.8));
    EXPECT_EQ(steadyHandles[1].field.snap, 15);

    const auto narrow = one(BlockDraft(WorkoutBlock::ramp(40, 0.5, 0.9, RampKind::ramp)));
    EXPECT_DOUBLE_EQ(narrow[0].x, 50) << "a 40 pt ramp: 10 pt inside";
    EXPECT_DOUBLE_EQ(narrow[1].x, 70);
    const auto wide = one(BlockDraft(WorkoutBlock::ramp(100, 0.5, 0.9, RampKind::ramp)));
    // A quarter of 100 pt would be 25, so the limit of 14 pt applies: 40 + 14 and 140 − 14.
    EXPECT_DOUBLE_EQ(wide[0].x, 54);
    EXPECT_DOUBLE_EQ(wide[1].x, 126);
    EXPECT_EQ(wide[2].id, "duration");

    BlockDraft intervals;
    intervals.kind = EditableBlockKind::interval;
    const auto ih = one(intervals);
    ASSERT_EQ(ih.size(), 4u);
    EXPECT_EQ(ih[0].id, "on");
    // With 60 s of work and 60 s of recovery the power handles sit at the middles, 70 and 130, and
    // the duration handles at the ends, 100 and 160. The later repetitions get none.
    EXPECT_DOUBLE_EQ(ih[0].x, 70);
    EXPECT_DOUBLE_EQ(ih[1].x, 130);
    EXPECT_DOUBLE_EQ(ih[2].x, 100);
    EXPECT_DOUBLE_EQ(ih[3].x, 160);
    EXPECT_EQ(ih[3].field.snap, 5);
    EXPECT_EQ(ih[3].field.member, &BlockDraft::offDuration);

    const auto fh = one(BlockDraft(WorkoutBlock::freeRide(60)));
    ASSERT_EQ(fh.size(), 1u);
    EXPECT_DOUBLE_EQ(fh[0].y, mid(0.5));
}

TEST(DeskEditorPlotTest, HandleDragsSnapAndStayInsideTheirLimits)
{
    const DeskEditorPlot plot {340, 356, {1800, 1.3}}; // k = 1/6 pt per second, span 300
    const DeskEditorHandle::Field time {DeskEditorHandle::Kind::duration, &BlockDraft::duration, 15};
    const DeskEditorHandle::Field power {DeskEditorHandle::Kind::power, &BlockDraft::powerFTP, 0};
    struct Case {
        DeskEditorHandle::Field field;
        double v, dx, dy, expected;
    };
    // One point is 6 s here. A move of 1 pt is less than half a step of 15 s and changes nothing;
    // 1.25 pt is 7.5 s, exactly half, and rounds up to a full step. For power, 30 pt upwards is 30
    // / 300 of 1.3, so 0.13. The sideways move of 3 pt gets past the early return, yet leaves the
    // power as it was.
    for (const Case& c : {Case {time, 300, 1, 0, 300}, Case {time, 300, 1.25, 0, 315}, Case {time, 300, -1000, 0, 5},
                          Case {time, 62, 2.5, 0, 77}, Case {time, 21590, 100, 0, 21600}, Case {time, 300, 0, 0, 300},
                          Case {power, 1.0, 0, -150, 1.3}, Case {power, 1.0, 0, 400, 0}, Case {power, 0.5, 0, -30, 0.63},
                          Case {power, 0.875, 0, 0, 0.875}, Case {power, 0.5, 3, 0, 0.5}})
        EXPECT_DOUBLE_EQ(DeskEditorHandle::dragged(c.field, c.v, c.dx, c.dy, plot), c.expected)
            << c.v << " " << c.dx << " " << c.dy;
    const DeskEditorPlot high {340, 356, {1800, 1.3 * 1.22}};
    // The ceiling is 1.586. The drag asks for more, is held at the ceiling and then rounds to
    // 1.59.
    EXPECT_DOUBLE_EQ(DeskEditorHandle::dragged(power, 1.3, 0, -300, high), 1.59) << "a second drag can go higher";
    const DeskEditorPlot top {340, 356, {1800, 2.2}};
    // Here the ceiling of 2.2 lies above the absolute limit, so the limit of 2.0 decides.
    EXPECT_DOUBLE_EQ(DeskEditorHandle::dragged(power, 1.9, 0, -300, top), 2.0);
}

TEST(DeskEditorPlotTest, SilhouettesHaveNoMarginsAndEndAtTheLastSegment)
{
    const TrainingZoneSet set = zones({110, 150, 180});
    BlockDraft intervals;
    intervals.kind = EditableBlockKind::interval;
    // The width equals the 480 s of the block, so one second is one point and the expected edges
    // show the inset of 0.6 pt directly.
    const DeskSilhouette shape(intervals.deskSegments(), 200, set, 480, 34);
    ASSERT_EQ(shape.slopes.size(), 8u);
    EXPECT_DOUBLE_EQ(shape.slopes[0].x0, 0.6);
    EXPECT_DOUBLE_EQ(shape.slopes[0].x1, 59.4);
    EXPECT_DOUBLE_EQ(shape.slopes[0].y0, (1 - 1.1 / 1.3) * 34) << "1.05 × 1.1 is below 1.3";
    // 1.1 × 200 is 220 W, above the last bound of 180, so the index is the top zone's. The
    // recovery at 100 W is in the lowest.
    EXPECT_EQ(shape.slopes[0].from, 3);
    EXPECT_EQ(shape.slopes[1].to, 0);

    const DeskSilhouette free(BlockDraft(WorkoutBlock::freeRide(600)).deskSegments(), 200, set, 120, 34);
    ASSERT_EQ(free.dashes.size(), 1u);
    EXPECT_EQ(free.dashes[0], (DeskSilhouette::Dash {0.6, 119.4, 26}));

    // The half second covers 50 of 100 pt, less the inset of 0.6. The ramp runs from 100 to 300 W
    // through several zones and still gives one slope; unlike the plot's pieces it isn't cut at
    // the zone changes. Its peak sets the height: 1.05 × 1.5 = 1.575.
    const DeskSilhouette ramp({{0, 0.5, 0.5, 1.5, 0}}, 200, set, 100, 10);
    ASSERT_EQ(ramp.slopes.size(), 1u) << "an end of 0.5 s scales as 1 s";
    EXPECT_DOUBLE_EQ(ramp.slopes[0].x1, 49.4);
    EXPECT_NEAR(ramp.slopes[0].y1, (1 - 1.5 / 1.575) * 10, 1e-9);

    // The first segment is one second of a thousand, 0.1 pt wide, so just the second one remains.
    // An empty list must give an empty shape.
    const DeskSilhouette thin({{0, 1, 1, 1, 0}, {1, 1000, 1, 1, 0}}, 200, set, 100, 10);
    EXPECT_EQ(thin.slopes.size(), 1u) << "a piece of 1.2 pt or less is left out";
    EXPECT_TRUE(DeskSilhouette({}, 200, set, 100, 10).slopes.empty());
}

} // namespace
} // namespace tarvik
