// The ride page of the 5 × 5 threshold hour ridden on a hilly 12 km loop, with the steps in the
// side column and the climbs below: the compact steps list and the climbs table as the rider sees
// them, in both appearances, and what pointing at their rows does to the page.

#include "RidePageViewFixture.h"

#include "ride/analysis/RideClockTime.h"
#include "ride/analysis/RideFormat.h"
#include "ride/page/DeskRideContext.h"
#include "ride/page/RidePagePresetStore.h"
#include "ride/page/qt/RidePageFocus.h"
#include "ride/hud/live/RouteVariant.h"

#include <QFont>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>

#include <cmath>
#include <numbers>

namespace tarvik::testing {
namespace {

// A loop of 12 km with two climbs: 2.4 km at 7 % from 1.5 km, 1.5 km at 6 % from 7 km.
Route hillyLoop()
{
    Route route;
    route.id = "test-hilly-loop";
    route.name = "Hilly loop";
    route.loop = true;
    route.lengthMeters = 12000;
    route.spacingMeters = 10;
    // Each climb is a rise that holds its height after the top, minus a matching descent, so the
    // sum is back at 100 m before the lap closes. At 5000 m that is 100 + 168 − 168 × 1100 / 2100
    // = 180 m. The descents fall at 8 % and 6 %.
    const auto elevation = [](double d) {
        const auto ramp = [](double d, double from, double to, double rise) { return std::clamp((d - from) / (to - from), 0.0, 1.0) * rise; };
        return 100 + ramp(d, 1500, 3900, 168) - ramp(d, 3900, 6000, 168) + ramp(d, 7000, 8500, 90) - ramp(d, 8500, 10000, 90);
    };
    // 1201 points cover 0 to 12000 m inclusive, and the last one lies on the first because the
    // angle has gone full circle.
    for (int i = 0; i <= 1200; ++i) {
        const double d = i * 10.0;
        const double a = 2 * std::numbers::pi * d / 12000;
        Route::Point p;
        p.d = d;
        // The longitude radius is larger than the latitude radius because a degree of longitude is
        // shorter at 46° north. Both come to about 1.89 km, which makes a circle of close to 12 km
        // and fits the stated length.
        p.lat = 46.05 + 0.017 * std::sin(a);
        p.lon = 14.50 + 0.0245 * std::cos(a);
        p.ele = elevation(d);
        // The grade is a fraction taken from the rise to the next point: 0.7 m over 10 m gives
        // 0.07 on the first climb. Clamping the far end to 12000 m makes the grade of the last
        // point 0 and keeps the lookup on the course.
        p.grade = (elevation(std::min(d + 10, 12000.0)) - elevation(d)) / 10;
        route.points.push_back(p);
    }
    // The sum of the two rises, 168 + 90 m.
    route.elevationGainMeters = 258;
    return route;
}

// The visible texts under an item, in item order.
QStringList shownTexts(QQuickItem* under)
{
    QStringList out;
    // A null item gives an empty list, so callers can pass a failed lookup straight in and let
    // their own expectation report it. An invisible item cuts off its whole subtree.
    if (!under || !under->isVisible())
        return out;
    const int text = under->metaObject()->indexOfProperty("text");
    // Only a text property of type QString counts. An item whose text is empty is not the end of
    // the search: its children are still visited.
    if (text >= 0 && under->metaObject()->property(text).userType() == QMetaType::QString) {
        const QString value = under->property("text").toString();
        if (!value.isEmpty())
            return {value}; // a numeral draws its digit runs as texts of its own
    }
    for (auto* child : under->childItems())
        out << shownTexts(child);
    return out;
}

// What assistive tools are told an item is.
QString spokenName(QQuickItem* item)
{
    // Accessible is an attached QML property that property() cannot read by name, so it is
    // evaluated as an expression in the item's own context. A missing item gives an empty string.
    return item ? QQmlExpression(qmlContext(item), item, "Accessible.name").evaluate().toString() : QString();
}

// Puts a ride with course positions on a custom tab and leaves loading to the tests, because each
// picks its appearance, and one its tab, before load(). The recorded power and heart rate stay as
// they are; only the route samples are added, and these are what the climbs and the hero outline
// are built from.
class RideCourseViewTest : public RidePageViewFixture {
protected:
    void SetUp() override
    {
        RidePageViewFixture::SetUp();
        course = hillyLoop();
        // The hour ridden round the loop: the course distance grows with the recorded speed.
        auto records = ride_page_fixture::recorded("threshold-5x5.csv", Date::fromUnix(1'700'100'000));
        double distance = 0;
        for (auto& r : records) {
            // One record stands for one second, so km/h divided by 3.6 is the metres gained: 36
            // km/h adds 10 m. A record without speed stays where the one before it was.
            distance += r.sample.speedKPH.value_or(0) / 3.6;
            RouteSample sample = RouteSample::of(course.position(distance, false));
            // The running total replaces the distance of the sample, so it keeps growing past
            // 12000 m on later laps while the position goes round the loop.
            sample.distanceMeters = distance;
            r.route = sample;
        }
        // The same moment as the date given to the records above, in milliseconds.
        const std::int64_t start = 1'700'100'000'000;
        const auto url = test_rides::writeRideFile(folder.folder, "hilly", start, records);
        RecordingRide row;
        row.id = "hilly";
        row.name = "Threshold 5x5";
        row.startMilliseconds = start;
        row.ftp = 280;
        row.dataPath = url.string();
        // The stored ride names its course by id only; the route loader below turns that id back
        // into the course when the host asks for it.
        row.routeID = course.id;
        // The row has to be in the history before it can be finalized, and both calls use the id
        // "hilly", which is also the id opened later.
        folder.history->startRecording(row);
        folder.history->finalizeRecording("hilly", RideSummary::fromRecords("hilly", row.name, records, 280, Date::fromUnix(start / 1000.0)));

        // The rider's own tab: the steps beside the details and zones, the climbs below.
        using K = RideWidgetKind;
        using S = RideWidgetSize;
        RidePagePreset mine {"course-side",
                             "Course",
                             {RideWidget::make(K::hero, S::large), RideWidget::make(K::steps, S::side),
                              RideWidget::make(K::details, S::medium), RideWidget::make(K::timeInZone, S::medium),
                              RideWidget::make(K::climbs, S::large)},
                             std::nullopt};
        RidePagePresetStore store(settings);
        // The stored presets are loaded, changed and saved as a whole, so whatever else they hold
        // is kept. This happens before the host is created on the same settings, so the tab is
        // there when the host is asked to select it.
        auto saved = store.load();
        saved.custom = {mine};
        saved.selectedID = mine.id;
        store.save(saved);

        RidePageHost::Services services;
        services.history = folder.history;
        services.settings = settings;
        services.powerZones = TrainingZoneSet::power(280, Date(0));
        services.heartRateZones = TrainingZoneSet::heartRate(190, Date(0));
        services.weightKG = 72.5;
        services.beta = true;
        // The loader captures this fixture and hands out its course. Another id throws, so a page
        // asking for the wrong course does not quietly get this one.
        services.routeLoader = [this](const std::string& id) {
            if (id != course.id)
                throw std::runtime_error("no such course");
            return course;
        };
        view.unload(); // the page of the ride before goes with its view
        host = std::make_unique<RidePageHost>(services);
        ASSERT_TRUE(host->open("hilly"));
        host->select("course-side");
    }
    RidePageFocus& focus() { return *host->focus(); }
    // The position is in the item's own coordinates, which lets a test choose between a row's text
    // and its empty middle.
    void hover(QQuickItem* item, QPointF at)
    {
        view.move(item, at);
        view.settle();
    }
    // Parks the pointer on the page bar, away from the rows, so the row it was on sees it leave.
    void away() { hover(find("ride.pageBar"), {10, 10}); }
    // Returns a copy, so a test keeps it in a local variable for as long as it holds references or
    // iterators to single steps.
    std::vector<RideStep> steps() const { return host->ctx()->analysis.steps; }
    // Rows are named after the second their step starts at, not after their place in the list.
    QQuickItem* stepRow(const RideStep& step) const { return findShown("ride.stepRow." + std::to_string(step.start)); }

    Route course;
};

TEST_F(RideCourseViewTest, TheStepsInTheSideColumnAreACompactListOfEveryStep)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        ASSERT_TRUE(load(dark));
        EXPECT_TRUE(view.warnings.isEmpty()) << view.warnings.join("\n").toStdString();
        auto* list = findShown("ride.stepsList");
        ASSERT_TRUE(list) << "the side column lists the steps, it draws no cards";
        EXPECT_FALSE(findShown("ride.stepCards"));
        // Beside the details and zones, in the narrow column at the leading edge.
        EXPECT_LT(list->width(), find("ride.grid")->width() / 3);
        auto* details = findShown("ride.cell.details");
        ASSERT_TRUE(details);
        // The details have to start where the list ends; one pixel is allowed for rounding.
        EXPECT_GT(details->mapToScene({0, 0}).x(), list->mapToScene({list->width(), 0}).x() - 1);

        const auto all = steps();
        ASSERT_EQ(std::count_if(all.begin(), all.end(), [](const RideStep& s) { return s.kind == RideStep::Kind::work; }), 5);
        // value(0) gives a null item when there is no header, and the text list is then empty, so
        // the checks fail with a message instead of crashing.
        const QStringList header = shownTexts(KitView::items(list, "ride.widgetHeader").value(0));
        EXPECT_TRUE(header.contains("Steps")) << header.join(" | ").toStdString();
        EXPECT_TRUE(header.contains(QString::number(all.size()))) << header.join(" | ").toStdString();

        double lastY = -1;
        for (const auto& step : all) {
            auto* row = stepRow(step);
            ASSERT_TRUE(row) << step.title();
            const double y = row->mapToScene({0, 0}).y();
            EXPECT_GT(y, lastY) << "rows run in time order";
            lastY = y;
            const QStringList texts = shownTexts(row);
            const std::string said = texts.join(" | ").toStdString();
            EXPECT_EQ(texts.value(0).toStdString(), step.title());
            EXPECT_TRUE(texts.contains(QString::fromStdString(rideClockTime(step.end - step.start)))) << said;
            // Average power is optional and is dereferenced below, so a step without it has to end
            // the test here.
            ASSERT_TRUE(step.averagePowerWatts);
            EXPECT_TRUE(texts.contains(QString::number(*step.averagePowerWatts) + " W")) << said;
            const bool share = step.kind == RideStep::Kind::work;
            const bool shownShare = std::any_of(texts.begin(), texts.end(), [](const QString& t) { return t.endsWith('%'); });
            EXPECT_EQ(shownShare, share) << "only intervals weigh their power against the target: " << said;
            if (share) {
                // The share is the average power over the lower target, rounded to a whole
                // percent: 245 W against 250 W would read 98%.
                const int percent = static_cast<int>(std::lround(100.0 * *step.averagePowerWatts / *step.targetFromWatts));
                EXPECT_TRUE(texts.contains(QString::number(percent) + "%")) << said;
            }
            // Every step with targets names them, a ramp by both ends ("target 100 → 199 W").
            const auto target = stepTargetLabel(step);
            ASSERT_TRUE(target) << said;
            EXPECT_TRUE(texts.contains(QString::fromStdString("target " + *target + " W"))) << said;
            if (step.kind == RideStep::Kind::warmUp)
                EXPECT_NE(target->find(" → "), std::string::npos) << "the warm-up ramps";
            // A screen reader hears the row as one element saying all of it, in its order.
            EXPECT_EQ(spokenName(row), texts.join(", ")) << said;
        }
        // The zone bar at each row's leading edge: an interval and a recovery take different colours.
        const auto interval = std::find_if(all.begin(), all.end(), [](const RideStep& s) { return s.kind == RideStep::Kind::work; });
        const auto recovery = std::find_if(all.begin(), all.end(), [](const RideStep& s) { return s.kind == RideStep::Kind::recovery; });
        ASSERT_TRUE(interval != all.end() && recovery != all.end());
        // Pixels are read from the window, so the list has to be in view before the colours are
        // taken.
        scrollTo(list);
        auto* work = stepRow(*interval);
        auto* rest = stepRow(*recovery);
        // 4.5 px from the left edge falls inside the zone bar and 10 px falls just past it, so the
        // two samples at the same height compare the bar with the row's own background.
        const QColor workBar = view.pixel(work, {4.5, work->height() / 2});
        const QColor restBar = view.pixel(rest, {4.5, rest->height() / 2});
        const QColor workGap = view.pixel(work, {10, work->height() / 2});
        EXPECT_FALSE(sameColor(workBar, restBar, 12)) << "zones " << workBar.name().toStdString() << " " << restBar.name().toStdString();
        EXPECT_FALSE(sameColor(workBar, workGap, 12)) << "the bar stands out from the row";
        keepPicture(view.grab(), dark ? "ride-course-steps-dark" : "ride-course-steps-light");
    }
}

TEST_F(RideCourseViewTest, PointingAtAStepRowWashesItAndLightsTheStepOnThePage)
{
    ASSERT_TRUE(load());
    auto* list = findShown("ride.stepsList");
    ASSERT_TRUE(list);
    scrollTo(list);
    const auto all = steps();
    const RideStep& second = all[3];
    auto* row = stepRow(second);
    ASSERT_TRUE(row);
    // Sampled 3 px below the top edge while the pointer is elsewhere, to have the unwashed colour
    // for both later comparisons.
    const QColor before = view.pixel(row, {row->width() / 2, 3});
    // The empty middle of the row counts as the row.
    hover(row, {row->width() / 2, row->height() / 2});
    ASSERT_TRUE(focus().highlight());
    // The highlight holds exactly one range, from the step's first second to its end.
    EXPECT_EQ(*focus().highlight(), (std::vector<RideSecondRange> {{second.start, second.end}}));
    EXPECT_FALSE(sameColor(view.pixel(row, {row->width() / 2, 3}), before, 1)) << "the lit row is washed";
    keepPicture(view.grab(), "ride-course-steps-hover-light");

    // Another row takes the light over; leaving the first row then leaves it alone.
    const RideStep& other = all[5];
    hover(stepRow(other), {20, 10});
    EXPECT_EQ(*focus().highlight(), (std::vector<RideSecondRange> {{other.start, other.end}}));
    EXPECT_TRUE(sameColor(view.pixel(row, {row->width() / 2, 3}), before, 1)) << "the first row is no longer washed";
    // A highlight set elsewhere while the pointer rests on a row survives its leaving.
    focus().lightRange(0, 30);
    away();
    EXPECT_EQ(*focus().highlight(), (std::vector<RideSecondRange> {{0, 30}}));
    // The outside highlight is removed first; a plain enter and leave must then end with no
    // highlight at all.
    focus().unlightRange(0, 30);
    hover(row, {20, 10});
    away();
    EXPECT_FALSE(focus().highlight());
}

TEST_F(RideCourseViewTest, TheClimbsListEachPassOfEachClimbWithItsNumbers)
{
    const auto& efforts = host->ctx()->climbs;
    // Four efforts are two climbs on two laps, the least that shows a climb listed once per pass.
    ASSERT_GE(efforts.size(), 4u) << "two climbs, ridden on every lap";
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        ASSERT_TRUE(load(dark));
        auto* climbs = findShown("ride.climbs");
        ASSERT_TRUE(climbs);
        scrollTo(climbs);
        const QStringList header = shownTexts(KitView::items(climbs, "ride.widgetHeader").value(0));
        EXPECT_TRUE(header.contains("Climbs"));
        EXPECT_TRUE(header.contains(QString::number(efforts.size()))) << header.join(" | ").toStdString();
        const QStringList all = shownTexts(climbs);
        for (const char* column : {"Climb", "Time", "Avg. power", "W/kg", "Avg. HR", "Avg. speed", "VAM"})
            EXPECT_TRUE(all.contains(column)) << column;

        double lastY = -1;
        for (const auto& effort : efforts) {
            auto* row = findShown("ride.climbRow." + effort.key());
            ASSERT_TRUE(row) << effort.key();
            const double y = row->mapToScene({0, 0}).y();
            EXPECT_GT(y, lastY);
            lastY = y;
            const QStringList texts = shownTexts(row);
            const std::string said = texts.join(" | ").toStdString();
            // Index 0 is the climb from km 1.5 and the other is the one from km 7, so this flag
            // picks the expected category, name, length and gradient.
            const bool first = effort.climb.index == 0;
            EXPECT_EQ(texts.value(0), first ? "Cat 3" : "Cat 4") << said;
            EXPECT_EQ(texts.value(1), first ? "Climb at km 1.5" : "Climb at km 7.0") << said;
            // Laps are counted from 0 in the data and from 1 on the page, so an effort with lap 0
            // reads "lap 1".
            EXPECT_EQ(texts.value(2).toStdString(),
                      std::string(first ? "2.4 km · 7.0 %" : "1.5 km · 6.0 %") + " · lap " + std::to_string(effort.lap + 1))
                << said;
            ASSERT_TRUE(effort.averagePowerWatts);
            // The first three texts are category, name and description. The six left follow the
            // column order: time, power, W/kg, heart rate, speed and VAM.
            const QStringList values = texts.mid(3);
            ASSERT_EQ(values.size(), 6) << said;
            EXPECT_EQ(values[0].toStdString(), rideClockTime(effort.seconds));
            EXPECT_EQ(values[1], QString::number(*effort.averagePowerWatts) + " W");
            // Divides by the 72.5 kg given to the host in SetUp(), to one decimal: 232 W would
            // read 3.2.
            EXPECT_EQ(values[2].toStdString(), RideStat::decimal(*effort.averagePowerWatts / 72.5, 1));
            EXPECT_TRUE(values[4].endsWith(" km/h"));
            ASSERT_TRUE(effort.vam());
            // VAM is metres climbed per hour, so 168 m in 10 minutes would be 1008 m/h.
            EXPECT_EQ(values[5], QString::number(*effort.vam()) + " m/h");
            EXPECT_EQ(spokenName(row), texts.join(", ")) << "one element saying the whole row";
            // The values in the body text with equal-width digits, so the columns line up.
            const auto cells = KitView::items(row, "ride.climbValue");
            ASSERT_EQ(cells.size(), 6);
            for (auto* cell : cells)
                EXPECT_EQ(cell->property("font").value<QFont>().families().value(0), "Geist Tabular Digits") << said;
        }
        keepPicture(view.grab(), dark ? "ride-course-climbs-dark" : "ride-course-climbs-light");
    }
}

TEST_F(RideCourseViewTest, PointingAtAClimbLightsItsStretchAndAClickSelectsNothingHere)
{
    const auto& efforts = host->ctx()->climbs;
    ASSERT_GE(efforts.size(), 2u);
    ASSERT_TRUE(load());
    auto* climbs = findShown("ride.climbs");
    ASSERT_TRUE(climbs);
    scrollTo(climbs);

    const ClimbEffort& effort = efforts[1];
    auto* row = findShown("ride.climbRow." + effort.key());
    ASSERT_TRUE(row);
    const QPointF middle {row->width() / 2, row->height() / 2};
    // The sample may fall on a letter, which does no harm because the same point is read before,
    // during and after the hover.
    const QColor before = view.pixel(row, middle);
    hover(row, middle);
    const int foot = static_cast<int>(effort.footRecordIndex);
    // Record indices serve as seconds here. The end is kept at least one past the foot, so an
    // effort whose top is not after its foot still lights a second: foot 300 and top 300 give 300
    // to 301.
    const int top = std::max(static_cast<int>(effort.topRecordIndex), foot + 1);
    ASSERT_TRUE(focus().highlight());
    EXPECT_EQ(*focus().highlight(), (std::vector<RideSecondRange> {{foot, top}}));
    EXPECT_FALSE(sameColor(view.pixel(row, middle), before, 1)) << "the pointed row is washed";
    keepPicture(view.grab(), "ride-course-climbs-hover-light");
    // This page does not let its widgets select: a click leaves the page selection as it was.
    const auto selected = focus().selection();
    view.click(row);
    EXPECT_EQ(focus().selection(), selected);
    // The pointer is still on the row after the click, so it has to move off before the highlight
    // and the wash can be expected to go.
    away();
    EXPECT_FALSE(focus().highlight());
    EXPECT_TRUE(sameColor(view.pixel(row, middle), before, 1));
}

TEST_F(RideCourseViewTest, OnTheAnalysisTabAClickOnAClimbSelectsItOnTheProfile)
{
    const auto& efforts = host->ctx()->climbs;
    ASSERT_GE(efforts.size(), 2u);
    // The built-in tab whose profile has its tools on lets the page's widgets select.
    host->select("analysis");
    ASSERT_TRUE(load());
    // Reads a text from the strip of the profile widget only. A missing item gives an empty
    // string, which fails the comparison instead of crashing.
    const auto stripText = [this](const char* name) {
        const auto all = KitView::items(findShown("ride.widget.profile"), name);
        return all.isEmpty() ? QString() : all.first()->property("text").toString();
    };
    // Scrolls back to the climbs and looks the row up anew each time, because the test scrolls to
    // the profile in between and a click needs the row inside the window.
    const auto rowOf = [this](const ClimbEffort& effort) {
        auto* climbs = findShown("ride.climbs");
        scrollTo(climbs);
        return findShown("ride.climbRow." + effort.key());
    };
    // Follows the same rule as the hover highlight, at least one second long, so a selected climb
    // covers the stretch that pointing at it lights.
    const auto rangeOf = [](const ClimbEffort& effort) {
        const int foot = static_cast<int>(effort.footRecordIndex);
        return RideSecondRange {foot, std::max(static_cast<int>(effort.topRecordIndex), foot + 1)};
    };

    auto* row = rowOf(efforts[1]);
    ASSERT_TRUE(row);
    view.click(row);
    ASSERT_TRUE(focus().selection());
    EXPECT_EQ(focus().selection()->range, rangeOf(efforts[1]));
    keepPicture(view.grab(), "ride-analysis-climb-row-selected-light");
    scrollTo(findShown("ride.widget.profile"));
    EXPECT_EQ(stripText("ride.rangeEyebrow"), "Selection");
    EXPECT_EQ(stripText("ride.rangeTitle").toStdString(), efforts[1].climb.title());
    keepPicture(view.grab(), "ride-analysis-climb-selected-light");

    // Another climb moves the selection; a second click on it clears it.
    row = rowOf(efforts[0]);
    view.click(row);
    ASSERT_TRUE(focus().selection());
    EXPECT_EQ(focus().selection()->range, rangeOf(efforts[0]));
    // Clicking the climb that is already selected works as a switch and takes the selection off,
    // after which the strip describes the whole ride again.
    view.click(rowOf(efforts[0]));
    EXPECT_FALSE(focus().selection());
    scrollTo(findShown("ride.widget.profile"));
    EXPECT_EQ(stripText("ride.rangeEyebrow"), "Whole ride");
}

TEST_F(RideCourseViewTest, TheHeroDrawsTheRiddenOutlineFadingInFromTheText)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        ASSERT_TRUE(load(dark));
        auto* banner = findShown("ride.heroBanner");
        auto* outline = findShown("ride.heroOutline");
        auto* hero = findShown("ride.hero");
        ASSERT_TRUE(banner && outline && hero);
        EXPECT_TRUE(QString::fromLatin1(outline->metaObject()->className()).contains("RouteOverviewPathView"))
            << "the course outline view draws it";
        // The banner takes 48 % of the hero's width, and half a pixel is allowed because that
        // product is rarely whole.
        EXPECT_NEAR(banner->width(), hero->width() * 0.48, 0.5);
        EXPECT_DOUBLE_EQ(banner->opacity(), 0.7);
        EXPECT_DOUBLE_EQ(outline->width(), banner->width() - 56) << "inset 28 on every side";
        EXPECT_DOUBLE_EQ(outline->height(), banner->height() - 56);
        const QVariant course = outline->property("course");
        // The course arrives as a QVariant, so its type is checked first; value() on a wrong type
        // would give an empty route and a misleading count.
        ASSERT_TRUE(course.canConvert<Route>());
        EXPECT_GT(course.value<Route>().points.size(), 100u) << "the loop the ride went round";
        // The outline shows at the trailing side and fades out toward the text.
        const QImage card = view.grab().copy(hero->mapRectToScene(hero->boundingRect()).toRect());
        // The panel colour is taken 4 px from the bottom right corner, inside the 28 px inset
        // where the outline does not reach.
        const QColor panel = card.pixelColor(card.width() - 4, card.height() - 4);
        // Counts the pixels in columns from (inclusive) to to (exclusive), over the full height of
        // the card, that differ from the panel colour by more than the tolerance of 6.
        const auto marked = [&](int from, int to) {
            int n = 0;
            for (int y = 0; y < card.height(); ++y)
                for (int x = from; x < to; ++x)
                    n += sameColor(card.pixelColor(x, y), panel, 6) ? 0 : 1;
            return n;
        };
        // Looks at the trailing half of the banner up to the inset. With a hero 1000 px wide the
        // banner is 480 px, so columns 760 to 971 are counted and more than 200 pixels there must
        // belong to something drawn.
        EXPECT_GT(marked(card.width() - static_cast<int>(banner->width() / 2), card.width() - 28), 200);
        keepPicture(card, dark ? "ride-hero-outline-dark" : "ride-hero-outline-light");
    }
}

} // namespace
} // namespace tarvik::testing
