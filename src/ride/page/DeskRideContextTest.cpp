/*
 * Builds ride contexts by hand with only a few fields set, then checks the widgets shown, the
 * series, the small texts and the grid layout. Within a test the same context gains data step by
 * step, so later expectations rest on earlier assignments and the order of the lines matters.
 */
#include "ride/page/DeskRideContext.h"

#include "ride/page/DeskRideGridLayout.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// Reduces widgets to their kinds, so that one comparison checks both which are shown and their
// order.
std::vector<RideWidgetKind> kinds(const std::vector<RideWidget>& widgets)
{
    std::vector<RideWidgetKind> out;
    for (const auto& w : widgets)
        out.push_back(w.kind);
    return out;
}

// Widgets take the size that RideWidget::make gives them; a test that needs another size changes
// it afterwards.
RidePagePreset presetOf(std::vector<RideWidgetKind> list)
{
    RidePagePreset p {"p", "P", {}, std::nullopt};
    for (auto k : list)
        p.widgets.push_back(RideWidget::make(k));
    return p;
}

RideStep work(int start, int end, std::optional<int> bpm)
{
    RideStep s;
    s.kind = RideStep::Kind::work;
    s.start = start;
    s.end = end;
    s.averageHeartRateBPM = bpm;
    return s;
}

TEST(DeskRideContextTest, ShownWidgetsFollowContentBetaAndEditing)
{
    using K = RideWidgetKind;
    DeskRideContext ctx;
    ctx.analysis.averagePowerWatts = 200;
    const auto preset = presetOf({K::hero, K::verdict, K::profile, K::details, K::powerZones, K::heartRateZones, K::apps,
                                  K::debrief, K::fitness, K::ftpSuggestion, K::steps});
    // Average power alone brings in the power zones. The third argument says there are no apps to
    // show, which is all that separates this line from the next.
    EXPECT_EQ(kinds(ctx.shown(preset, false, true, false)), (std::vector<K> {K::hero, K::profile, K::details, K::powerZones}));
    EXPECT_EQ(kinds(ctx.shown(preset, false, false, false)), (std::vector<K> {K::hero, K::profile, K::details, K::powerZones, K::apps}));
    // Beta widgets stay out while editing; the rest show with or without content.
    EXPECT_EQ(kinds(ctx.shown(preset, true, true, false)),
              (std::vector<K> {K::hero, K::profile, K::details, K::powerZones, K::heartRateZones, K::apps, K::steps}));

    ctx.analysis.maxHeartRateBPM = 170;
    // A maximum heart rate is not enough by itself; the rider's heart rate zones must be known
    // too.
    EXPECT_FALSE(ctx.hasContent(K::heartRateZones, true, false));
    ctx.heartRateZones = TrainingZoneSet::heartRate(190, Date(0));
    EXPECT_TRUE(ctx.hasContent(K::heartRateZones, true, false));

    ctx.beta = true;
    // A suggestion with default fields will do, since only its presence is asked for.
    ctx.insights.ftp = RideFTPSuggestion {};
    EXPECT_TRUE(ctx.hasContent(K::ftpSuggestion, true, false));
    EXPECT_FALSE(ctx.hasContent(K::ftpSuggestion, true, true));

    // One work step with a heart rate is below the two the widget needs; the second one tips it.
    ctx.analysis.steps = {work(0, 60, 150)};
    EXPECT_FALSE(ctx.hasContent(K::heartRateByInterval, true, false));
    ctx.analysis.steps.push_back(work(120, 180, 160));
    EXPECT_TRUE(ctx.hasContent(K::heartRateByInterval, true, false));
}

// The profile offers a series only when the ride has it; the plan with steps or a drawn plan.
TEST(DeskRideContextTest, TheProfileOffersTheSeriesTheRideHas)
{
    using S = DeskRideContext::Series;
    DeskRideContext ctx;
    EXPECT_EQ(ctx.series(), (S {false, false, false, false}));
    ctx.analysis.averagePowerWatts = 200;
    ctx.analysis.averageCadenceRPM = 90;
    EXPECT_EQ(ctx.series(), (S {true, false, true, false}));
    ctx.analysis.maxHeartRateBPM = 170;
    // A plan of one empty entry still counts, because the presence of the list decides and not
    // what it holds.
    ctx.planned = std::vector<std::optional<int>> {std::nullopt};
    EXPECT_EQ(ctx.series(), (S {true, true, true, true}));
    // Clearing the drawn plan leaves the step added next as the only reason for the plan series.
    ctx.planned.reset();
    ctx.analysis.steps = {work(0, 60, 150)};
    EXPECT_TRUE(ctx.series().plan);
}

TEST(DeskRideContextTest, SizesTargetsZonesAndTexts)
{
    RideWidget large = RideWidget::make(RideWidgetKind::hero);
    EXPECT_EQ(shownSize(large, 6), RideWidgetSize::medium);
    EXPECT_EQ(shownSize(large, std::nullopt), RideWidgetSize::large);
    // Five columns is one short of medium, whatever the widget's own size.
    EXPECT_EQ(shownSize(large, 5), RideWidgetSize::small);
    RideWidget side = RideWidget::make(RideWidgetKind::steps, RideWidgetSize::side);
    EXPECT_EQ(shownSize(side, 6), RideWidgetSize::side);

    TrainingZoneSet zones {{"a", "b", "c", "d"}, {150, 200, 250}, 250, {}, Date(0)};
    RideStep s;
    s.targetFromWatts = 150;
    s.targetToWatts = 250;
    // The mean target is 200 W, equal to the second upper bound. Zone 1, counted from 0, shows
    // that an upper bound still belongs to the zone it closes.
    EXPECT_EQ(stepZone(s, zones), 1);
    EXPECT_EQ(stepTargetLabel(s), std::optional<std::string>("150 \u2192 250"));
    s.targetToWatts = 150;
    EXPECT_EQ(stepTargetLabel(s), std::optional<std::string>("150"));
    // A step with neither targets nor average power counts as 0 W and lands in the lowest zone.
    EXPECT_EQ(stepZone(RideStep {}, zones), 0);

    EXPECT_EQ(DeskRideFormat::effort(0), "0 sec");
    EXPECT_EQ(DeskRideFormat::effort(7200), "2 h");
    // One minute past the hour rules out hours, so the text is 61 min rather than 1 h.
    EXPECT_EQ(DeskRideFormat::effort(3660), "61 min");
    EXPECT_EQ(DeskRideFormat::effort(5400), "90 min");
    EXPECT_EQ(DeskRideFormat::whole(std::nullopt), "\u2014");
    EXPECT_EQ(DeskRideFormat::whole(2.5), "3");
    EXPECT_EQ(DeskRideFormat::whole(-2.5), "-3");
    EXPECT_EQ(DeskRideFormat::whole(std::numeric_limits<double>::infinity()), "0");
}

TEST(DeskRideGridLayoutTest, WidthsSpansAndDropSlots)
{
    using G = DeskRideGridLayout;
    // The widths fit 12 columns with gaps of 20: (1220 + 20) / 12 × 3 - 20 = 290.
    EXPECT_NEAR(G::cellWidth(3, 1220), 290, 1e-9);
    EXPECT_NEAR(G::cellWidth(6, 1220), 600, 1e-9);
    EXPECT_NEAR(G::cellWidth(12, 1220), 1220, 1e-9);
    EXPECT_NEAR(G::cellWidth(9, 1220), 910, 1e-9);
    // A small widget takes 6 columns at width 999 and 3 at 1000, so its cell narrows from 489.5 to
    // 235 as the page grows by one.
    EXPECT_EQ(G::span(RideWidgetSize::small, 999), 6);
    EXPECT_NEAR(G::cellWidth(6, 999), 489.5, 1e-9);
    EXPECT_EQ(G::span(RideWidgetSize::small, 1000), 3);
    EXPECT_NEAR(G::cellWidth(3, 1000), 235, 1e-9);

    using K = RideWidgetKind;
    DeskRideContext ctx;
    ctx.analysis.averagePowerWatts = 200;
    ctx.analysis.peakEfforts = {{5, 400, 0}};
    ctx.analysis.decoupling = 3.0;
    auto preset = presetOf({K::peakPower, K::decoupling, K::details, K::timeInZone, K::climbs});
    // Index 3 is the time-in-zone widget, so the list above must keep its order.
    preset.widgets[3].size = RideWidgetSize::medium;
    // Viewing: rows stretched to 12 columns, no slots, the climbs widget without content gone.
    auto viewing = G::make(ctx, preset, false, 1220, true, false);
    ASSERT_EQ(viewing.rows.size(), 2u);
    EXPECT_EQ(viewing.rows[0].id, "peakPower+decoupling");
    // Natural spans of 6 and 3 fill 9 of 12 columns; stretched in proportion they become 8 and 4.
    EXPECT_EQ(viewing.rows[0].cells[0].span, 8);
    EXPECT_EQ(viewing.rows[0].cells[1].span, 4);
    EXPECT_FALSE(viewing.rows[0].slot);
    EXPECT_FALSE(viewing.endSlot);
    // Editing: natural spans, a 3-column slot before the preset's next widget, an end slot.
    auto editing = G::make(ctx, preset, true, 1220, true, false);
    ASSERT_EQ(editing.rows.size(), 3u);
    EXPECT_EQ(editing.rows[0].cells[0].span, 6);
    ASSERT_TRUE(editing.rows[0].slot);
    EXPECT_EQ(editing.rows[0].slot->span, 3);
    EXPECT_EQ(editing.rows[0].slot->before, std::optional<std::string>("details"));
    EXPECT_FALSE(editing.rows[1].slot);
    EXPECT_EQ(editing.rows[2].id, "climbs");
    // While editing, the climbs widget keeps its row and is marked as having no content.
    EXPECT_FALSE(editing.rows[2].cells[0].hasContent);
    EXPECT_FALSE(editing.rows[2].slot);
    ASSERT_TRUE(editing.endSlot);
    EXPECT_EQ(editing.rowSpacing(), 28);

    // Even a preset without widgets has an end slot while editing, which leaves a place to drop
    // the first one.
    const auto empty = G::make(ctx, presetOf({}), true, 1220, true, false);
    EXPECT_TRUE(empty.rows.empty());
    EXPECT_TRUE(empty.endSlot);
}

} // namespace
} // namespace tarvik
