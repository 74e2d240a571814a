/*
 * Checks the hero card's tags, art choice, outline points, numbers, icon kinds and column counts
 * on small synthetic rides. Helpers build a context and a widget, and tests then overwrite single
 * parts of the context to reach the case they need. Because the context keeps records, analysis
 * and course as separate values, a test that changes the records and depends on the analysis must
 * run the analysis again.
 */
#include "ride/page/RideHeroContent.h"

#include "ride/analysis/testing/RideTestRides.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace tarvik {
namespace {

using test_rides::Second;

// Makes a 600 s ride at a steady 200 W without targets or positions. The flags then set the things
// the card reacts to: steps, simulation, course id and loaded course, each independent of the
// others, so a course id can stand without a course.
DeskRideContext rideContext(bool steps, bool simulation, std::optional<std::string> routeID, bool route)
{
    DeskRideContext ctx;
    ctx.ride.records = test_rides::ride({{600, Second {.watts = 200}}});
    ctx.ride.summary.name = "Threshold 5x5";
    ctx.ride.summary.isSimulation = simulation;
    ctx.ride.summary.routeID = std::move(routeID);
    ctx.ride.summary.duration = 600;
    ctx.analysis = RideAnalysis(ctx.ride.records, 250, 70);
    // The steps are set by hand after the analysis, which would otherwise replace them. One
    // default step is enough to make the ride count as ridden to targets, though its records hold
    // none.
    if (steps)
        ctx.analysis.steps = {RideStep {}};
    else
        ctx.analysis.steps.clear();
    // An empty course is enough here, because the art choice asks only whether a course is
    // present, not whether it has points.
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
    // All four combinations are listed, so the order of the two tags and the independence of each
    // are both covered.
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

// An easy ERG workout holds no target high enough for a step, and is an ERG ride all the same.
TEST(RideHeroContentTest, AnEasyErgWorkoutWithoutStepsWearsTheErgPillAndOffersItsPlan)
{
    // Starts without steps and then swaps in records whose targets are 140 W and 160 W, 56 % and
    // 64 % of 250. The analysis has to be run after the swap, or it would still describe the
    // steady 200 W ride.
    DeskRideContext ctx = rideContext(false, true, std::nullopt, false);
    ctx.ride.records = test_rides::ride({{300, Second {.watts = 140, .target = 140}}, {300, Second {.watts = 160, .target = 160}}});
    ctx.analysis = RideAnalysis(ctx.ride.records, 250, 70);
    // This guards the premise: were a step found, the ERG tag below would no longer show that
    // targets alone are enough.
    ASSERT_TRUE(ctx.analysis.steps.empty()) << "60 % of the FTP is below any step";
    const auto content = RideHeroContent::make(ctx, hero(RideWidget::Banner::art, {}), false, false);
    EXPECT_EQ(content.pills, (std::vector<std::string> {"ERG", "Simulation"}));
    EXPECT_TRUE(ctx.series().plan);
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
    // These rides have no positions, so the course is the one possible source of art. The last
    // case has a still and a course id but no course, and still ends without art.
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

// A square course of 1 km a side, and a short ride of 20 s eastwards along its first side.
Route squareCourse()
{
    Route course;
    course.id = "square";
    const double degrees = 1000.0 / 111320;
    // Five points for four corners: the last repeats the first to close the loop. The outline test
    // counts on all five being kept.
    for (const auto& [lat, lon] : std::vector<std::pair<double, double>> {
             {46, 14}, {46, 14 + degrees}, {46 + degrees, 14 + degrees}, {46 + degrees, 14}, {46, 14}})
        course.points.push_back({0, lat, lon, 0, 0});
    return course;
}

std::vector<RideRecord> shortRideEast()
{
    std::vector<RideRecord> records = test_rides::ride({{20, Second {.watts = 200}}});
    // Records lie 6 m apart, so 20 of them span 19 × 6 = 114 m. A degree of longitude shrinks with
    // the cosine of the latitude, hence the division; the latitude stays at 46, which makes the
    // track a level line.
    for (std::size_t i = 0; i < records.size(); ++i)
        records[i].route = RouteSample {i * 6.0, 0, 0, 46.0, 14.0 + i * 6.0 / (111320 * std::cos(46.0 * std::numbers::pi / 180))};
    return records;
}

TEST(RideHeroContentTest, TheOutlineIsTheRidesOwnTrackEvenForAShortRide)
{
    // The empty course of the helper is replaced by the square, and the records by ones with
    // positions, so that track and course compete and the result shows which one wins.
    auto ctx = rideContext(false, false, "square", true);
    ctx.route = squareCourse();
    ctx.ride.records = shortRideEast();
    const auto onCourse = RideHeroContent::outline(ctx, 300, 200);
    ASSERT_TRUE(onCourse);
    ASSERT_GE(onCourse->size(), 2u);
    // The 114 m ridden fill the drawing from side to side, on one line: the stretch ridden, not
    // the square course.
    EXPECT_NEAR(onCourse->front().x, 4, 1e-6);
    // The drawing is 300 wide with 4 left free at each side, so the track runs from 4 to 296. It
    // has no height of its own and sits in the middle of the 200, at 100.
    EXPECT_NEAR(onCourse->back().x, 296, 1e-6);
    EXPECT_NEAR(onCourse->front().y, 100, 1);
    for (const auto& point : *onCourse)
        EXPECT_DOUBLE_EQ(point.y, onCourse->front().y);

    // A course that can no longer be loaded still has the ride's track as its art.
    ctx.route.reset();
    EXPECT_EQ(RideHeroContent::make(ctx, hero(RideWidget::Banner::art, {}), false, false).art, RideHeroContent::Art::outline);
    // Equal points with and without the course show that it adds nothing to the drawing once a
    // track exists.
    EXPECT_EQ(RideHeroContent::outline(ctx, 300, 200), onCourse);

    // A ride without positions draws the course's outline, and nothing without a course.
    ctx.ride.records = test_rides::ride({{20, Second {.watts = 200}}});
    // The course was reset above and the new records have no positions, so both sources are gone.
    EXPECT_FALSE(RideHeroContent::outline(ctx, 300, 200));
    ctx.route = squareCourse();
    const auto course = RideHeroContent::outline(ctx, 300, 200);
    ASSERT_TRUE(course);
    EXPECT_EQ(course->size(), 5u);
    // A width of 8 is used up by the two margins of 4, which leaves no room to draw in.
    EXPECT_FALSE(RideHeroContent::outline(ctx, 8, 200)) << "too small a drawing";
}

TEST(RideHeroContentTest, NumbersWithoutAValueShowOnlyWhileEditing)
{
    const auto ctx = rideContext(false, false, std::nullopt, false);
    // Heart rate is placed in the middle on purpose: leaving it out must close the gap between the
    // other two, and keeping it must not change the order.
    const auto widget = hero(RideWidget::Banner::none, {RideField::duration, RideField::averageHeartRate, RideField::averagePower});
    const auto shown = RideHeroContent::make(ctx, widget, false, false);
    ASSERT_EQ(shown.numbers.size(), 2u); // no heart rate in the ride
    EXPECT_EQ(shown.numbers[0].field, RideField::duration);
    EXPECT_EQ(shown.numbers[1].field, RideField::averagePower);
    const auto editing = RideHeroContent::make(ctx, widget, true, false);
    ASSERT_EQ(editing.numbers.size(), 3u);
    // While editing, the field keeps its slot with an absent reading, so it can still be seen and
    // arranged.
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
    // A span decides the columns in place of the stored size: medium at 12 gets 6 like a large
    // widget, and large at 8 or 4 drops to 3. A side widget keeps its single column even at 12,
    // and without a span the stored size counts.
    const Case cases[] = {
        {RideWidgetSize::medium, 12, 6},
        {RideWidgetSize::large, 8, 3},
        {RideWidgetSize::large, 4, 3},
        {RideWidgetSize::side, 12, 1},
        {RideWidgetSize::large, std::nullopt, 6},
        {RideWidgetSize::small, std::nullopt, 3},
    };
    for (const auto& c : cases) {
        details.size = c.size;
        EXPECT_EQ(RideHeroContent::detailsColumns(details, c.span), c.columns) << static_cast<int>(c.size) << " " << c.span.value_or(-1);
    }
}

} // namespace
} // namespace tarvik
