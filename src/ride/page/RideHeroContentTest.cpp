#include "ride/page/RideHeroContent.h"

#include "ride/analysis/RideTestRides.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using test_rides::Second;

DeskRideContext rideContext(bool steps, bool simulation, std::optional<std::string> routeID, bool route)
{
    DeskRideContext ctx;
    ctx.ride.records = test_rides::ride({{600, Second {.watts = 200}}});
    ctx.ride.summary.name = "Threshold 5x5";
    ctx.ride.summary.isSimulation = simulation;
    ctx.ride.summary.routeID = std::move(routeID);
    ctx.ride.summary.duration = 600;
    ctx.analysis = RideAnalysis(ctx.ride.records, 250, 70);
    if (steps)
        ctx.analysis.steps = {RideStep {}};
    else
        ctx.analysis.steps.clear();
    if (route)
        ctx.route = Route {};
    return ctx;
}

RideWidget hero(RideWidget::Banner banner, std::vector<RideField> fields)
{
    RideWidget w;
    w.kind = RideWidgetKind::hero;
    w.banner = banner;
    w.fields = std::move(fields);
    return w;
}

TEST(RideHeroContentTest, PillsSayErgThenSimulation)
{
    struct Case {
        bool steps;
        bool simulation;
        std::vector<std::string> pills;
    };
    const Case cases[] = {
        {true, true, {"ERG", "Simulation"}},
        {true, false, {"ERG"}},
        {false, true, {"Simulation"}},
        {false, false, {}},
    };
    for (const auto& c : cases) {
        const auto content = RideHeroContent::make(rideContext(c.steps, c.simulation, std::nullopt, false),
                                                   hero(RideWidget::Banner::art, {}), false, false);
        EXPECT_EQ(content.pills, c.pills) << c.steps << c.simulation;
        EXPECT_FALSE(content.course);
    }
}

TEST(RideHeroContentTest, TheArtFallsBackToTheOutlineAndNeedsACourse)
{
    struct Case {
        const char* name;
        RideWidget::Banner banner;
        bool route;
        bool still;
        RideHeroContent::Art art;
    };
    using A = RideHeroContent::Art;
    using B = RideWidget::Banner;
    const Case cases[] = {
        {"art with a still", B::art, true, true, A::still},
        {"art without a still", B::art, true, false, A::outline},
        {"outline although a still exists", B::outline, true, true, A::outline},
        {"none", B::none, true, true, A::none},
        {"a course id but no course", B::art, false, true, A::none},
    };
    for (const auto& c : cases) {
        const auto content = RideHeroContent::make(rideContext(false, false, "some-course", c.route), hero(c.banner, {}), false, c.still);
        EXPECT_EQ(content.art, c.art) << c.name;
        EXPECT_EQ(content.course, std::optional<std::string>("some-course")) << c.name; // the id when the catalogue lacks it
    }
}

TEST(RideHeroContentTest, NumbersWithoutAValueShowOnlyWhileEditing)
{
    const auto ctx = rideContext(false, false, std::nullopt, false);
    const auto widget = hero(RideWidget::Banner::none, {RideField::duration, RideField::averageHeartRate, RideField::averagePower});
    const auto shown = RideHeroContent::make(ctx, widget, false, false);
    ASSERT_EQ(shown.numbers.size(), 2u); // no heart rate in the ride
    EXPECT_EQ(shown.numbers[0].field, RideField::duration);
    EXPECT_EQ(shown.numbers[1].field, RideField::averagePower);
    const auto editing = RideHeroContent::make(ctx, widget, true, false);
    ASSERT_EQ(editing.numbers.size(), 3u);
    EXPECT_FALSE(editing.numbers[1].reading);
}

TEST(RideHeroContentTest, MetricKindsAndDetailsColumns)
{
    EXPECT_EQ(RideHeroContent::metricKind(RideField::climbing), "distance");
    EXPECT_EQ(RideHeroContent::metricKind(RideField::energy), "power");
    EXPECT_EQ(RideHeroContent::metricKind(RideField::efficiencyFactor), "heartRate");
    EXPECT_EQ(RideHeroContent::metricKind(RideField::coasting), "cadence");
    EXPECT_EQ(RideHeroContent::metricKind(RideField::intensity), "intensity");

    RideWidget details;
    details.kind = RideWidgetKind::details;
    struct Case {
        RideWidgetSize size;
        std::optional<int> span;
        int columns;
    };
    const Case cases[] = {
        {RideWidgetSize::medium, 12, 6}, {RideWidgetSize::large, 8, 3}, {RideWidgetSize::large, 4, 3},
        {RideWidgetSize::side, 12, 1},   {RideWidgetSize::large, std::nullopt, 6}, {RideWidgetSize::small, std::nullopt, 3},
    };
    for (const auto& c : cases) {
        details.size = c.size;
        EXPECT_EQ(RideHeroContent::detailsColumns(details, c.span), c.columns) << static_cast<int>(c.size) << " " << c.span.value_or(-1);
    }
}

} // namespace
} // namespace tarvik
