/*
 * Checks the arithmetic behind the ride page's charts, cards, map camera and row layout by calling
 * it directly with plain numbers, so no window or drawing surface is created. Most tests build a
 * frame, plot or context of known size, ask for positions, labels or hit results, and compare them
 * with values that can be worked out by hand. The tests share no mutable state and can run in any
 * order. Sizes are picked to make the sums easy: a 1080-point frame, for example, maps 1000
 * seconds to one point each.
 */
#include "ride/page/DeskFlowArrangement.h"
#include "ride/page/RideFitnessSpark.h"
#include "ride/page/RideHoverCard.h"
#include "ride/page/RidePowerCurveScale.h"
#include "ride/page/RideProfileDrawing.h"
#include "ride/page/RideRepChart.h"
#include "ride/page/RideScatterFrame.h"
#include "ride/page/RideTimeInZone.h"
#include "ride/page/RideTrackCamera.h"

#include "ride/analysis/testing/RideTestRides.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace tarvik {
namespace {

using test_rides::Second;

// Reduces ticks to their texts so that a whole axis can be compared in one expectation; positions
// are checked separately where they matter.
std::vector<std::string> labels(const std::vector<RideChartTick>& ticks)
{
    std::vector<std::string> out;
    for (const auto& t : ticks)
        out.push_back(t.label);
    return out;
}

TEST(RideHoverCardTest, FlipsToTheLeftNearTheRightEdge)
{
    // The card stands 14 points right of the anchor while it fits. At 266 in 500 it ends exactly
    // at 266 + 14 + 220 = 500 and stays right; at 490 it flips to 490 - 14 - 220 = 256. At 100 in
    // 300 neither side has room, and the result is held at 0.
    struct Case {
        double anchor, area, left;
    };
    for (const auto& c : std::vector<Case> {{490, 500, 256}, {100, 300, 0}, {266, 500, 280}, {10, 500, 24}}) {
        EXPECT_DOUBLE_EQ(RideHoverCard::left(c.anchor, 220, c.area), c.left) << c.anchor << " in " << c.area;
    }
    // The profile readout is not held inside the chart on the left.
    EXPECT_DOUBLE_EQ(RideHoverCard::readoutLeft(100, 190, 300), -104);
    // Here 100 + 14 + 190 = 304 just fits. With an area of 300 the readout flips to 100 - 14 - 190
    // = -104, with no hold at 0.
    EXPECT_DOUBLE_EQ(RideHoverCard::readoutLeft(100, 190, 304), 114);
}

TEST(RideProfileDrawingTest, WattLinesForCeilingsUpTo2000)
{
    // Lines are 100 W apart up to a ceiling of 400 and 200 W apart at 425 and above. The last line
    // is the highest multiple within the ceiling, so 1337.5 ends at 1200.
    struct Case {
        double ceiling;
        std::vector<int> ticks;
    };
    for (const auto& c : std::vector<Case> {{100, {0, 100}},
                                            {400, {0, 100, 200, 300, 400}},
                                            {425, {0, 200, 400}},
                                            {1337.5, {0, 200, 400, 600, 800, 1000, 1200}},
                                            {2000, {0, 200, 400, 600, 800, 1000, 1200, 1400, 1600, 1800, 2000}}})
        EXPECT_EQ(RideProfileDrawing::powerTicks(c.ceiling), c.ticks) << c.ceiling;
}

TEST(RideProfileDrawingTest, TimeLabelsFromOneSecondToADay)
{
    // Rides of 1 and 59 seconds get a single tick at their end. Longer ones start at 0 with a
    // spacing that grows with the length: 300 s for ten minutes, 900 s for an hour and a half, an
    // hour from four hours up.
    struct Case {
        int length;
        std::vector<int> ticks;
    };
    std::vector<int> day;
    for (int t = 0; t < 86400; t += 3600)
        day.push_back(t);
    // The loop stops at 82800, so the closing tick of the day is added here, which makes 25.
    day.push_back(86400);
    for (const auto& c : std::vector<Case> {{1, {1}}, {59, {59}}, {600, {0, 300, 600}}, {5400, {0, 900, 1800, 2700, 3600, 4500, 5400}}, {14400, {0, 3600, 7200, 10800, 14400}}, {86400, day}})
        EXPECT_EQ(DeskRideProfileData::timeTicks(c.length), c.ticks) << c.length;

    // The plot runs from 40 to 840, and an hour is labelled at ten-minute steps, giving seven
    // labels. The first and last are anchored inwards, so their text does not run past the plot's
    // ends.
    DeskRidePlotFrame frame;
    frame.width = 880;
    frame.height = 240;
    frame.length = 3600;
    const auto l = RideProfileDrawing::timeLabels(frame, 3600);
    ASSERT_EQ(l.size(), 7u);
    EXPECT_EQ(l.front().anchor, RideProfileDrawing::Anchor::leading);
    EXPECT_EQ(l[3].anchor, RideProfileDrawing::Anchor::centre);
    EXPECT_EQ(l[3].text, "30:00");
    EXPECT_EQ(l.back().anchor, RideProfileDrawing::Anchor::trailing);
    EXPECT_EQ(l.back().text, "1:00:00");
    EXPECT_DOUBLE_EQ(l.back().x, 840);
}

TEST(RideProfileDrawingTest, TracesAreThinnedAndBrokenAtGaps)
{
    // The step is about the record count divided by 1.5 times the plot width, and at least 1: 3600
    // / 1200 = 3, while 14400 / 2280 = 6.3 gives 6. Zero records must still give 1, because a step
    // of 0 could not advance through a series.
    EXPECT_EQ(RideProfileDrawing::traceStep(3600, 800), 3);
    EXPECT_EQ(RideProfileDrawing::traceStep(1000, 800), 1);
    EXPECT_EQ(RideProfileDrawing::traceStep(0, 800), 1);
    EXPECT_EQ(RideProfileDrawing::traceStep(14400, 1520), 6);

    DeskRidePlotFrame frame;
    frame.width = 880;
    frame.height = 200;
    frame.length = 10;
    frame.ceiling = 400;
    // Ten samples across 800 points give a step of 1, so each reading is its own vertex. The
    // missing third sample splits them into runs of two and seven.
    std::vector<std::optional<double>> series {100, 200, std::nullopt, 300, 500, 250, 250, 250, 250, 250};
    const auto runs = RideProfileDrawing::trace(series, frame, RideProfileDrawing::Scale::watts, 10);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].size(), 2u);
    EXPECT_EQ(runs[1].size(), 7u);
    // A value above the ceiling sits on the plot's top edge.
    EXPECT_DOUBLE_EQ(runs[1][1].y, frame.minY());
    EXPECT_TRUE(RideProfileDrawing::trace({}, frame, RideProfileDrawing::Scale::watts, 0).empty());
    EXPECT_DOUBLE_EQ(RideProfileDrawing::y(frame, RideProfileDrawing::Scale::cadence, 280), frame.minY());
    // Index 10 is one past the end and index 2 is a missing sample; both come back as no value.
    EXPECT_FALSE(RideProfileDrawing::valueAt(series, 10));
    EXPECT_FALSE(RideProfileDrawing::valueAt(series, 2));
}

// A week of one-second samples, built cheaply: a steady 200 W with a one-second spike and a
// one-second dip in every ten minutes, and an hour without readings each day.
std::vector<std::optional<double>> weekOfPower()
{
    constexpr std::size_t week = 7 * 24 * 3600;
    std::vector<std::optional<double>> series(week, 200.0);
    // The gap is tested first, so it also swallows the spikes and dips that would fall inside it,
    // such as the one at second 3617 (3617 % 600 = 17).
    for (std::size_t i = 0; i < week; ++i) {
        if (i % 86400 >= 3600 && i % 86400 < 7200)
            series[i].reset();
        else if (i % 600 == 17)
            series[i] = 900.0;
        else if (i % 600 == 311)
            series[i] = 40.0;
    }
    return series;
}

TEST(RideProfileDrawingTest, ALongRideDrawsAsManyVerticesAsThePlotIsWideAndKeepsEachStepsLowestAndHighest)
{
    const auto series = weekOfPower();
    const int records = static_cast<int>(series.size());
    struct Case {
        double width;
    };
    // The plots are 80 points narrower than the frames. At 880 that leaves 800 points, so the step
    // is 604800 / 1200 = 504 seconds, far longer than a one-second spike. Plain sampling at that
    // step would miss most spikes.
    for (const Case c : {Case {880}, Case {1600}, Case {3880}}) {
        SCOPED_TRACE(c.width);
        DeskRidePlotFrame frame;
        frame.width = c.width;
        frame.height = 200;
        frame.length = records;
        frame.ceiling = 1000;
        const auto runs = RideProfileDrawing::trace(series, frame, RideProfileDrawing::Scale::watts, records);
        // One run a day, broken by each hour without readings (the first day starts with one).
        EXPECT_EQ(runs.size(), 8u);
        std::size_t vertices = 0;
        for (const auto& run : runs)
            vertices += run.size();
        // At most two vertices per step, about 1.5 steps per point of plot width: a few thousand,
        // not the week's 604,800 seconds.
        const auto step = static_cast<std::size_t>(RideProfileDrawing::traceStep(records, frame.plotWidth()));
        ASSERT_GT(step, 1u);
        // The bracket rounds the number of steps up so that a short last step counts too. With a
        // step of 504 there are 1200 steps, hence at most 2400 vertices, under the looser limit of
        // 4 * 800.
        EXPECT_LE(vertices, 2 * ((series.size() + step - 1) / step));
        EXPECT_LE(vertices, static_cast<std::size_t>(4 * frame.plotWidth()));
        EXPECT_GT(vertices, static_cast<std::size_t>(frame.plotWidth()));

        // Every step's lowest and highest reading is drawn, at its own second.
        std::vector<RideProfileDrawing::Point> drawn;
        for (const auto& run : runs)
            drawn.insert(drawn.end(), run.begin(), run.end());
        // Looks for an exactly equal point, without tolerance. That works because the expected
        // point is built with the frame's own x and y conversions; a vertex placed at the middle
        // of its step, or averaged, would not be found.
        const auto hasVertex = [&](std::size_t second) {
            const RideProfileDrawing::Point want {frame.x(static_cast<double>(second)),
                                                  RideProfileDrawing::y(frame, RideProfileDrawing::Scale::watts, *series[second])};
            return std::find(drawn.begin(), drawn.end(), want) != drawn.end();
        };
        std::size_t checked = 0;
        // Walks the series in the same steps from second 0 as the trace does. If the two divisions
        // differed, the lowest and highest found here would belong to other samples than the drawn
        // ones.
        for (std::size_t from = 0; from < series.size(); from += step) {
            const std::size_t to = std::min(from + step, series.size());
            std::optional<std::size_t> low, high;
            for (std::size_t i = from; i < to; ++i)
                if (series[i]) {
                    // The strict comparisons keep the earliest second among equal readings, so a
                    // steady step has the same second as lowest and highest.
                    if (!low || *series[i] < *series[*low])
                        low = i;
                    if (!high || *series[i] > *series[*high])
                        high = i;
                }
            // A step that lies wholly in the hour without readings has nothing to draw.
            if (!low)
                continue;
            ASSERT_TRUE(hasVertex(*low)) << "lowest of the step from " << from;
            ASSERT_TRUE(hasVertex(*high)) << "highest of the step from " << from;
            ++checked;
        }
        // Guards against a loop that skipped its way through and proved nothing.
        EXPECT_GT(checked, 100u);
        // The spikes and dips themselves survive the thinning.
        const auto top = std::min_element(drawn.begin(), drawn.end(), [](auto a, auto b) { return a.y < b.y; });
        // Screen y grows downwards, so the 900 W spikes have the smallest y and the 40 W dips the
        // largest.
        const auto bottom = std::max_element(drawn.begin(), drawn.end(), [](auto a, auto b) { return a.y < b.y; });
        EXPECT_DOUBLE_EQ(top->y, RideProfileDrawing::y(frame, RideProfileDrawing::Scale::watts, 900));
        EXPECT_DOUBLE_EQ(bottom->y, RideProfileDrawing::y(frame, RideProfileDrawing::Scale::watts, 40));
    }
}

TEST(RideProfileDrawingTest, AStepKeepsItsLowestAndHighestSampleInRideOrder)
{
    DeskRidePlotFrame frame;
    frame.width = 84; // plot 40 … 44: 4 points wide, a step of 2 for 12 samples
    frame.height = 200;
    frame.length = 12;
    frame.ceiling = 400;
    const auto n = std::nullopt;
    struct Case {
        const char* name;
        std::vector<std::optional<double>> series;
        std::vector<std::vector<int>> seconds; // the seconds drawn, run by run
    };
    // With a step of 2, {300, 100} gives seconds 0 and 1, highest first, and {100, 300} gives 2
    // and 3, lowest first: order follows time, not size. Equal pairs give one vertex, at the
    // earlier second. A gap counts only when the step's first sample is missing.
    const std::vector<Case> cases {
        {"steady", std::vector<std::optional<double>>(12, 100.0), {{0, 2, 4, 6, 8, 10}}},
        {"highest then lowest", {300, 100, 100, 300, 100, 100, 100, 100, 100, 100, 100, 100}, {{0, 1, 2, 3, 4, 6, 8, 10}}},
        {"a step that starts missing breaks the run", {100, 200, n, 300, 100, 100, 100, 100, 100, 100, 100, 100}, {{0, 1}, {3, 4, 6, 8, 10}}},
        {"a missing sample inside a step does not", {100, n, 200, 200, 100, 100, 100, 100, 100, 100, 100, 100}, {{0, 2, 4, 6, 8, 10}}},
        {"nothing recorded", std::vector<std::optional<double>>(12), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected seconds hold for a step of 2 only, so the case stops here if the thinning
        // rule gives another.
        ASSERT_EQ(RideProfileDrawing::traceStep(12, frame.plotWidth()), 2);
        const auto runs = RideProfileDrawing::trace(c.series, frame, RideProfileDrawing::Scale::watts, 12);
        std::vector<std::vector<int>> seconds;
        for (const auto& run : runs) {
            // Turns each vertex back into its second by undoing the frame's x mapping; rounding
            // removes the floating-point remainder. A new list per run keeps the breaks visible in
            // the comparison.
            seconds.emplace_back();
            for (const auto& p : run)
                seconds.back().push_back(static_cast<int>(std::lround((p.x - frame.minX()) / frame.plotWidth() * 12)));
        }
        EXPECT_EQ(seconds, c.seconds);
    }
}

TEST(RideProfileDrawingTest, DimmingCoversTheOutsideOfTheLitSpans)
{
    DeskRidePlotFrame frame;
    frame.width = 1080; // plot 40 … 1040
    frame.height = 200;
    frame.length = 1000;
    frame.top = 34;
    frame.bottom = 24;
    // The ranges are passed out of order on purpose. The dimmed parts must still come out left to
    // right: 0 to 100, 200 to 500 and 600 to 1000 seconds, each shifted by the plot's start at 40.
    const auto spans = RideProfileDrawing::spans({{500, 600}, {100, 200}}, frame);
    ASSERT_EQ(spans.size(), 2u);
    const auto rects = RideProfileDrawing::dimming(spans, frame);
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_DOUBLE_EQ(rects[0].x, 40);
    EXPECT_DOUBLE_EQ(rects[0].width, 100);
    // The dimming starts 2 points above the top inset of 34 and is 2 points taller than the plot,
    // so its lower edge stays on the plot's base.
    EXPECT_DOUBLE_EQ(rects[0].y, 32);
    EXPECT_DOUBLE_EQ(rects[0].height, frame.plotHeight() + 2);
    EXPECT_DOUBLE_EQ(rects[1].x, 240);
    EXPECT_DOUBLE_EQ(rects[2].x, 640);
    EXPECT_DOUBLE_EQ(rects[2].width, 400);
    // A span to the end of the ride leaves nothing after it.
    EXPECT_EQ(RideProfileDrawing::dimming(RideProfileDrawing::spans({{0, 1000}}, frame), frame).size(), 0u);
    // The first argument wins when it is set; otherwise the second is used.
    EXPECT_EQ(RideProfileDrawing::cursor(std::nullopt, 12), 12);
    EXPECT_EQ(RideProfileDrawing::cursor(3, 12), 3);
}

TEST(RideProfileGestureTest, DragsSelectAndClicksPickOrClear)
{
    DeskRidePlotFrame frame;
    frame.width = 1080; // 1 pt per second over 1000 s
    frame.height = 200;
    frame.length = 1000;
    using K = RideProfileGesture::Outcome::Kind;
    // The press at x 240 is second 200, because the plot starts at 40. Three points of travel
    // still count as a click, and 3.5 make a drag.
    const RideProfileGesture g {240};
    EXPECT_FALSE(g.moved(243, frame));
    ASSERT_TRUE(g.moved(243.5, frame));
    // A drag keeps the pressed second first, even when the pointer is left of it: x 100 is second
    // 60. Ordering the two ends is left to the end of the gesture.
    EXPECT_EQ(*g.moved(100, frame), (RideProfileGesture::Drag {200, 60}));
    EXPECT_EQ(g.ended(243, false, frame, 1000).kind, K::pick);
    // The pick takes the second under the release, 203, not the pressed 200.
    EXPECT_EQ(g.ended(243, false, frame, 1000).second, 203);
    // The same short movement clears instead of picking when the flag is set.
    EXPECT_EQ(g.ended(240, true, frame, 1000).kind, K::clear);
    // Right to left selects the same range as left to right.
    EXPECT_EQ(RideProfileGesture {340}.ended(240, false, frame, 1000).range, (RideSecondRange {200, 300}));
    EXPECT_EQ(RideProfileGesture {240}.ended(340, false, frame, 1000).range, (RideSecondRange {200, 300}));
    // Beyond the right edge: up to the last second as the open end.
    EXPECT_EQ(RideProfileGesture {940}.ended(2000, false, frame, 1000).range, (RideSecondRange {900, 999}));
    // Nine seconds select nothing.
    EXPECT_EQ(RideProfileGesture {240}.ended(249, false, frame, 1000).kind, K::none);
    // Without records every position is second 0.
    DeskRidePlotFrame empty = frame;
    // With a length of 1 and no records, a drag across nearly the whole plot still covers no
    // seconds, so it must not yield a range.
    empty.length = 1;
    EXPECT_EQ(RideProfileGesture {40}.ended(900, false, empty, 0).kind, K::none);
}

TEST(RidePowerCurveScaleTest, LogAxisTicksAndTop)
{
    const RideChartPlot plot {34, 10, 600, 178};
    // A 45-s ride without a best spans a minute.
    const RidePowerCurveScale short45({{{1, 500}, {5, 450}, {45, 320}}, {}});
    // The last effort is 45 s, but the axis is stretched to 60 so that it closes on the 1m tick.
    EXPECT_EQ(short45.longest, 60);
    EXPECT_EQ(labels(short45.xTicks(plot)), (std::vector<std::string> {"1s", "5s", "15s", "1m"}));
    EXPECT_DOUBLE_EQ(short45.x(1, plot), 34);
    EXPECT_DOUBLE_EQ(short45.x(60, plot), 634);
    // Equal ratios take equal distances on the log axis: the square root of 60 is halfway between
    // 1 and 60, at 34 + 600 / 2 = 334.
    EXPECT_NEAR(short45.x(std::sqrt(60.0), plot), 334, 1e-9);
    // The peak of 500 W does not sit on the top line; the axis goes on to the next hundred, 600.
    EXPECT_EQ(labels(short45.yTicks(plot)), (std::vector<std::string> {"100", "200", "300", "400", "500", "600"}));
    // Both curves: the longer end, no minute floor.
    const RidePowerCurveScale both({{{1, 300}, {30, 250}}, {{1, 280}, {20, 240}}});
    EXPECT_EQ(both.longest, 30);
    // 412 W tops at 500; 90 W at 100 with one line.
    EXPECT_EQ(RidePowerCurveScale({{{1, 412}, {7200, 200}}, {{1, 300}, {3600, 180}}}).top, 500);
    EXPECT_EQ(labels(RidePowerCurveScale({{{1, 412}, {7200, 200}}, {}}).xTicks(plot)),
              (std::vector<std::string> {"1s", "5s", "15s", "1m", "5m", "20m", "1h"}));
    const RidePowerCurveScale none({{}, {}});
    EXPECT_EQ(none.top, 100);
    EXPECT_EQ(labels(none.yTicks(plot)), (std::vector<std::string> {"100"}));
    EXPECT_DOUBLE_EQ(none.yTicks(plot)[0].position, 10);
    // With no curve there is no duration to snap to, so hovering finds nothing.
    EXPECT_FALSE(none.nearest(300, plot));
    // Halfway between two durations the shorter wins.
    const RidePowerCurveScale pair({{{1, 400}, {60, 300}}, {}});
    EXPECT_EQ(pair.nearest(334, plot)->seconds, 1);
}

TEST(RideRepChartTest, ValueLinesAndSlots)
{
    const RideChartPlot plot {34, 14, 400, 172};
    RideRepChart wide({{1, 1, 130, 165, {0, 60}, 250}, {2, 2, 140, std::nullopt, {100, 160}, std::nullopt}}, RideRepChart::Style::climb);
    // The limits lie 5 beyond the lowest and highest value of either kind: 130 - 5 and 165 + 5.
    // The 45 between them is ticked in tens counted from the low end, so the labels need not be
    // round.
    EXPECT_EQ(wide.low, 125);
    EXPECT_EQ(wide.high, 170);
    EXPECT_EQ(labels(wide.yTicks(plot)), (std::vector<std::string> {"125", "135", "145", "155", "165"}));
    RideRepChart narrow({{1, 1, 140, 160, {0, 60}, std::nullopt}}, RideRepChart::Style::band);
    // The limits are plain fields that the ticks read when asked, so they can be set after
    // construction. A span of 30 is ticked in fives.
    narrow.low = 135;
    narrow.high = 165;
    EXPECT_EQ(labels(narrow.yTicks(plot)), (std::vector<std::string> {"135", "140", "145", "150", "155", "160", "165"}));
    // A point is centred in its slot. A single one has the full 400 points, so it stands at 34 +
    // 200.
    EXPECT_DOUBLE_EQ(narrow.x(0, plot), 234);
    const RideRepChart empty({}, RideRepChart::Style::climb);
    EXPECT_EQ(labels(empty.yTicks(plot)).size(), 10u);
    EXPECT_FALSE(empty.index(200, plot));
    // A plot of no width hovers nothing.
    EXPECT_FALSE(wide.index(34, {34, 14, 0, 172}));
}

// A straight ramp of dots five seconds apart, so that the value at any rank, and so the effect of
// cutting the extremes, is known in advance. A step of 0 keeps that axis constant.
std::vector<RideScatterPoint> dots(int n, double watts0, double wattsStep, double bpm0, double bpmStep)
{
    std::vector<RideScatterPoint> out;
    for (int i = 0; i < n; ++i)
        out.push_back({i * 5, watts0 + i * wattsStep, bpm0 + i * bpmStep});
    return out;
}

TEST(RideScatterFrameTest, SpansAxesAndNearestDot)
{
    EXPECT_FALSE(RideScatterFrame::make({}, 500, 210));
    // Dot i has 100 + 0.2 * i watts. Cutting five at each end leaves dots 5 to 994, from 101 W to
    // 298.8 W, and the axis then rounds outwards to 100 and 300. The pulse, 100.25 to 149.7,
    // becomes 100 to 150.
    const auto f = RideScatterFrame::make(dots(1000, 100, 0.2, 100, 0.05), 500, 210);
    ASSERT_TRUE(f);
    // 0.5 % of 1000 cut at each end: the sixth lowest to the sixth highest.
    EXPECT_DOUBLE_EQ(f->watts.first, 101);
    EXPECT_EQ(f->visible.size(), 990u);
    EXPECT_EQ(f->w0, 100);
    EXPECT_EQ(f->w1, 300);
    EXPECT_EQ(f->h0, 100);
    EXPECT_EQ(f->h1, 150);
    EXPECT_EQ(labels(f->xTicks()), (std::vector<std::string> {"100 W", "150 W", "200 W", "250 W", "300 W"}));
    EXPECT_EQ(labels(f->yTicks()), (std::vector<std::string> {"100", "110", "120", "130", "140", "150"}));
    // Same power everywhere: every dot on the left edge.
    const auto flat = RideScatterFrame::make(dots(10, 200, 0, 120, 1), 500, 210);
    // The axis has no extent here, yet a position must still come out as a usable number, and the
    // two end ticks fall together into one.
    EXPECT_EQ(flat->w0, flat->w1);
    EXPECT_DOUBLE_EQ(flat->x(200), 34);
    EXPECT_EQ(labels(flat->xTicks()), (std::vector<std::string> {"200 W"}));
    // Exactly 14 pt hovers, 14.01 does not; on a tie the earlier second.
    const auto two = RideScatterFrame::make({{0, 100, 100}, {5, 300, 100}}, 240, 210);
    const double x0 = two->x(100), y0 = two->y(100);
    EXPECT_EQ(two->nearest(x0 + 14, y0)->second, 0);
    EXPECT_FALSE(two->nearest(x0 + 14.01, y0 + 0.0));
    const double mid = (two->x(100) + two->x(300)) / 2;
    // Midway, both dots are farther off than the hover distance, so neither is taken.
    EXPECT_FALSE(two->nearest(mid, y0));
    const auto tie = RideScatterFrame::make({{0, 100, 100}, {5, 100, 100}}, 240, 210);
    EXPECT_EQ(tie->nearest(tie->x(100), tie->y(100))->second, 0);
}

TEST(RideFitnessSparkTest, BandsNumbersAndScale)
{
    struct Band {
        double form;
        RideFitness::Form band;
    };
    // The limits belong to the band nearer zero: exactly 5 and -10 are neutral, and exactly -30 is
    // still productive. The loop sets fatigue to 50 and fitness to 50 plus the form, so their
    // difference is the form under test.
    for (const auto& b : std::vector<Band> {{5, RideFitness::Form::neutral}, {5.01, RideFitness::Form::fresh}, {-10, RideFitness::Form::neutral}, {-10.01, RideFitness::Form::productive}, {-30, RideFitness::Form::productive}, {-30.01, RideFitness::Form::overreaching}}) {
        const RideFitnessSpark s {{{{Date(0), 50 + b.form, 50}}, 0}};
        EXPECT_EQ(s.band(), b.band) << b.form;
    }
    EXPECT_EQ(RideFitnessSpark::bandInk(RideFitness::Form::overreaching), RidePageInk::of(RidePageInk::Role::warning));
    EXPECT_EQ(RideFitnessSpark::bandInk(RideFitness::Form::neutral), RidePageInk::of(RidePageInk::Role::ink2));
    EXPECT_EQ(RideFitnessSpark::formText(40.2, 52.7), "\u221213");
    EXPECT_EQ(RideFitnessSpark::formText(52.7, 40.2), "+13");
    // The sign comes from the difference before rounding: -0.4 rounds to 0 but keeps its minus. An
    // exact zero is written with a plus, as the empty spark below shows.
    EXPECT_EQ(RideFitnessSpark::formText(10, 10.4), "\u22120");

    RideFitnessSpark s {{{{Date(0), 40, 30}, {Date(86400), 42, 35}, {Date(172800), 44, 50}}, 84.3}};
    // The gains come from the ride's own load, not from the days: 84.3 / 42 = 2.007 and 84.3 / 7 =
    // 12.04. Fatigue rises by 15 between the last two days, which is not what is shown.
    EXPECT_EQ(s.fitnessDelta(), "+2.0");
    EXPECT_EQ(s.fatigueDelta(), "+12.0");
    EXPECT_EQ(s.sentence(), "This ride added 2.0 fitness and 12.0 fatigue (84 TSS).");
    // The highest value of either line, here the fatigue of 50, plus a tenth. A value equal to
    // that top is drawn at y 0.
    EXPECT_DOUBLE_EQ(s.top(), 55);
    EXPECT_DOUBLE_EQ(s.point(2, 55, 300, 80).x, 300);
    EXPECT_NEAR(s.point(2, 55, 300, 80).y, 0, 1e-9);
    EXPECT_EQ(s.dayIndex(75, 300), 1); // exactly half-way: the later day
    EXPECT_EQ(s.dayIndex(74, 300), 0);
    EXPECT_EQ(s.dayIndex(-20, 300), 0);
    EXPECT_EQ(s.dayIndex(900, 300), 2);
    // A load that is not a number must read as 0 in the sentence instead of reaching the page as
    // text.
    s.fitness.rideTSS = std::nan("");
    EXPECT_NE(s.sentence().find("(0 TSS)"), std::string::npos);

    const RideFitnessSpark none {};
    EXPECT_EQ(none.formText(none.lastFitness(), none.lastFatigue()), "+0");
    EXPECT_EQ(none.band(), RideFitness::Form::neutral);
    // Both spare cases keep the scale above zero: no days give 1.1, and days that are all zero
    // give 1. Dividing a value by the top therefore stays defined.
    EXPECT_DOUBLE_EQ(none.top(), 1.1);
    EXPECT_FALSE(none.dayIndex(10, 100));
    const RideFitnessSpark zeros {{{{Date(0), 0, 0}, {Date(86400), 0, 0}}, 0}};
    EXPECT_DOUBLE_EQ(zeros.top(), 1);
    EXPECT_DOUBLE_EQ(zeros.point(0, 0, 100, 60).y, 60);
}

TEST(RideTimeInZoneTest, SegmentsCardsAndCaption)
{
    DeskRideContext ctx;
    ctx.zones = TrainingZoneSet::power(250, Date(0));
    // Half an hour in zone 2 (150 W), half in zone 4 (240 W), and 10 s at 0 W.
    ctx.ride.records = test_rides::ride({{1800, Second {.watts = 150, .bpm = 130}}, {1800, Second {.watts = 240}}, {10, Second {.watts = 0}}});
    ctx.analysis.ftp = 250;
    RideWidget w;
    w.kind = RideWidgetKind::timeInZone;
    w.size = RideWidgetSize::medium;
    const RideTimeInZone t(ctx, w, 8);
    EXPECT_EQ(t.caption, "FTP 250 W");
    ASSERT_EQ(t.bars.size(), 1u); // heart rate without zones has no bar
    // Dropped slivers do not leave a hole: the two equal halves share 503 minus one 3-point gap,
    // 250 each. The key ends in a zero-based index, so Power#3 is zone 4.
    const auto segments = t.bars[0].segments(503);
    ASSERT_EQ(segments.size(), 2u); // 10 of 3610 s is under half a percent
    EXPECT_NEAR(segments[0].width + segments[1].width + 3, 503, 1e-9);
    EXPECT_EQ(segments[1].key, "Power#3");
    EXPECT_EQ(segments[0].percentText, "50%");
    EXPECT_TRUE(segments[0].chip && segments[0].percent);
    // At 60 points each half is 28.5 wide, which holds the zone chip but not the percentage.
    const auto narrow = t.bars[0].segments(60);
    EXPECT_TRUE(narrow[0].chip);
    EXPECT_FALSE(narrow[0].percent);
    const auto card = t.bars[0].card("Power#3", 503);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->line, "50% of the ride, 30:00");
    EXPECT_TRUE(card->name);
    EXPECT_DOUBLE_EQ(card->left, 253); // at the hovered segment
    // The hovered segment starts at 73.5 + 3 = 76.5 here, but the card is moved left to stay
    // within the right edge and may begin before the bar does.
    EXPECT_DOUBLE_EQ(t.bars[0].card("Power#3", 150)->left, -50);
    // The 10 seconds at 0 W have no segment, so their key opens no card.
    EXPECT_FALSE(t.bars[0].card("Power#0", 503));
    EXPECT_NE(t.bars[0].accessibility().find("Power: zone 2, "), std::string::npos);

    ctx.heartRateZones = TrainingZoneSet::heartRate(190, Date(0));
    // The context now has heart-rate zones, and a new model must be built to see them. The medium
    // widget falls back to small at 4, which also drops the caption, while the side size below
    // keeps both.
    const RideTimeInZone small(ctx, w, 4);
    EXPECT_EQ(small.size, RideWidgetSize::small);
    EXPECT_FALSE(small.caption);
    ASSERT_EQ(small.bars.size(), 2u);
    EXPECT_EQ(small.bars[1].unit, "bpm");
    EXPECT_FALSE(small.bars[1].card(small.bars[1].segments(300)[0].key, 300)->name);
    w.size = RideWidgetSize::side;
    const RideTimeInZone side(ctx, w, 4);
    EXPECT_EQ(side.caption, "FTP 250 W, max HR 190");
}

TEST(RideTrackCameraTest, ProjectionZoomPanAndSplit)
{
    const RideTrackCamera camera {47.0, 8.0, 0.02, 0.03};
    const auto centre = camera.point(47.0, 8.0, 400, 300);
    EXPECT_DOUBLE_EQ(centre.x, 200);
    // Screen y runs down and latitude runs up, so a place to the north has a smaller y and one to
    // the east a larger x.
    EXPECT_DOUBLE_EQ(centre.y, 150);
    const auto p = camera.point(47.005, 8.01, 400, 300);
    EXPECT_GT(p.x, 200);
    EXPECT_LT(p.y, 150);
    const auto back = camera.coordinate(p.x, p.y, 400, 300);
    EXPECT_NEAR(back.lat, 47.005, 1e-9);
    EXPECT_NEAR(back.lon, 8.01, 1e-9);
    // The whole span fits: the limiting side reaches the edge.
    const auto north = camera.point(47.01, 8.0, 400, 300);
    const auto east = camera.point(47.0, 8.015, 400, 300);
    EXPECT_TRUE(std::fabs(north.y) < 1e-6 || std::fabs(east.x - 400) < 1e-6);
    // The place under the pointer must stay there while the span is divided by the factor, 0.02 /
    // 2 = 0.01; otherwise the map would slide away during a zoom.
    const auto zoomed = camera.zoomed(2, 300, 100, 400, 300);
    const auto anchor = camera.coordinate(300, 100, 400, 300);
    const auto kept = zoomed.point(anchor.lat, anchor.lon, 400, 300);
    EXPECT_NEAR(kept.x, 300, 1e-3);
    EXPECT_NEAR(kept.y, 100, 1e-3);
    EXPECT_NEAR(zoomed.latitudeSpan, 0.01, 1e-12);
    const auto panned = camera.panned(50, 0, 400, 300);
    EXPECT_NEAR(panned.point(47.0, 8.0, 400, 300).x, 250, 1e-6);
    // The two parts leave 16 points between them: 295 + 589 = 884, shared one third to two thirds
    // in whole points.
    EXPECT_DOUBLE_EQ(RideTrackCamera::split(900).map, 295);
    EXPECT_DOUBLE_EQ(RideTrackCamera::split(900).content, 589);

    std::vector<RideRecord> records(600);
    // A straight line north at a fixed longitude, from 47.0 to 47.0599 degrees. The framing
    // centres on the middle, 47.02995, and adds 32 % of room around the extent.
    for (int i = 0; i < 600; ++i)
        records[i].route = RouteSample {i * 10.0, 0, 0, 47.0 + i * 0.0001, 8.0};
    const auto track = RideTrack::make(records);
    ASSERT_TRUE(track);
    const auto whole = RideTrackCamera::framing(*track, std::nullopt);
    EXPECT_NEAR(whole.latitude, 47.02995, 1e-9);
    EXPECT_NEAR(whole.latitudeSpan, 0.0599 * 1.32, 1e-9);
    // Ten seconds cover at most 0.001 degrees, or 0.00132 with the added room, less than the
    // minimum of 400 / 110540 = 0.00362.
    const auto part = RideTrackCamera::framing(*track, RideSecondRange {0, 10});
    // A short stretch still shows 400 m.
    EXPECT_NEAR(part.latitudeSpan, 400 / 110540.0, 1e-9);
    EXPECT_NEAR(RideTrackCamera::between(whole, part, 0.5).latitudeSpan, (whole.latitudeSpan + part.latitudeSpan) / 2, 1e-12);
}

TEST(DeskFlowArrangementTest, RowsSizesAndPlaces)
{
    using F = DeskFlowArrangement;
    const std::vector<F::Size> children {{40, 10}, {60, 20}, {30, 10}, {200, 16}};
    // Without a width every child is on one row.
    const auto unbounded = F::fits(std::nullopt, children, 8);
    EXPECT_DOUBLE_EQ(unbounded.width, 40 + 60 + 30 + 200 + 3 * 8);
    EXPECT_DOUBLE_EQ(unbounded.height, 20);
    // 40 + 8 + 60 = 108 fits into 120, but another 8 + 30 makes 146, so the third child starts a
    // new row.
    const auto rows = F::arrange(120, children, 8);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].children, (std::vector<int> {0, 1}));
    EXPECT_EQ(rows[1].children, (std::vector<int> {2}));
    EXPECT_EQ(rows[2].children, (std::vector<int> {3})); // wider than the width: alone
    const auto size = F::fits(120, children, 8);
    // The reported width is the one offered, even though the 200-point child is wider than that.
    EXPECT_DOUBLE_EQ(size.width, 120);
    EXPECT_DOUBLE_EQ(size.height, 20 + 10 + 16 + 2 * 8);
    const auto places = F::places(120, children, 8);
    EXPECT_DOUBLE_EQ(places[0].y, 5); // centred in its 20-pt row
    EXPECT_DOUBLE_EQ(places[1].x, 48);
    // Rows stack by their tallest child plus the gap: 20 + 8 = 28, then 28 + 10 + 8 = 46.
    EXPECT_DOUBLE_EQ(places[2].y, 28);
    EXPECT_DOUBLE_EQ(places[3].y, 46);
    EXPECT_DOUBLE_EQ(F::fits(120, {}, 8).width, 0);
    // Exactly filling the width still fits the row.
    EXPECT_EQ(F::arrange(108, {{50, 10}, {50, 10}}, 8).size(), 1u);
}

} // namespace
} // namespace tarvik
