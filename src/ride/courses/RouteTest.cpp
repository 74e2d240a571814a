/*
 * Builds small synthetic courses and checks how a Route places a distance on them, sums them up in
 * numbers and text, cuts them into bands, and writes and reads its JSON. Many cases start from
 * straightRoute, whose values grow with the point index, so a wrong point or a wrong interpolation
 * shows in the result. Expected positions are put together by `at` from a course point, with the
 * distance and lap worked out by hand. The decode tests use literal course texts instead, because
 * they need content that a Route could not hold.
 */
#include "ride/courses/Route.h"

#include "foundation/JsonError.h"
#include "ride/courses/DecimalSymbols.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace tarvik {
namespace {

// A course of `count` points evenly over `length`, each point's values told apart by index.
Route straightRoute(double length, int count, bool loop)
{
    Route route;
    route.id = "test";
    route.name = "Test";
    route.loop = loop;
    route.lengthMeters = length;
    // A single point has no gap to its neighbour, and count - 1 would divide by zero, so spacing
    // and distance become 0.
    route.spacingMeters = count > 1 ? length / (count - 1) : 0;
    for (int i = 0; i < count; ++i) {
        const double d = count > 1 ? length * i / (count - 1) : 0;
        // With length 2000 and 5 points, point 2 gets d = 1000, latitude 46.002, longitude 14.004,
        // height 320 and grade 0.02.
        route.points.push_back({d, 46.0 + i * 0.001, 14.0 + i * 0.002, 300.0 + i * 10, 0.01 * i});
    }
    // The closing point keeps its own d, equal to the length, so distances still rise to the end.
    // A loop of 5 points is therefore highest at point 3, with 330 m.
    if (loop && count > 1) {
        // The last point of a loop repeats the first.
        route.points.back().lat = route.points.front().lat;
        route.points.back().lon = route.points.front().lon;
        route.points.back().ele = route.points.front().ele;
        route.points.back().grade = route.points.front().grade;
    }
    return route;
}

// The braces take the lap distance before the lap number, the reverse of the parameters here.
// point.d is not used, so the caller states the expected lap distance itself.
RoutePosition at(double distance, std::int64_t lap, double lapDistance, const Route::Point& point)
{
    return {distance, lapDistance, lap, point.grade, point.ele, point.lat, point.lon};
}

TEST(RouteTest, DegenerateCoursesGiveTheFirstPointAtDistanceZero)
{
    Route single = straightRoute(0, 1, false);
    // The grade differs from 0 so that the test can tell the two apart: a lone point must report
    // grade 0, not its own 0.07.
    single.points[0].grade = 0.07;
    // The length is zeroed after building, so the five points and their 250 m spacing remain while
    // there is no lap left to divide by.
    const Route zeroLength = [] {
        Route r = straightRoute(1000, 5, true);
        r.lengthMeters = 0;
        return r;
    }();
    for (double x : {-50.0, 0.0, 123.0, 1e9}) {
        const RoutePosition one = single.position(x, true);
        EXPECT_EQ(one, (RoutePosition {0, 0, 0, 0, 300, 46.0, 14.0})) << x;
        const RoutePosition zero = zeroLength.position(x, true);
        EXPECT_EQ(zero, (RoutePosition {0, 0, 0, 0, 300, 46.0, 14.0})) << x;
    }
    // With no points at all there is nothing to read, and the default position comes back.
    EXPECT_EQ(Route {}.position(500, false), RoutePosition {});
}

TEST(RouteTest, PositionOnACourseThatIsNotALoop)
{
    const Route route = straightRoute(2000, 5, false); // a point every 500 m
    const auto& p = route.points;
    // Without a loop there is nothing before the start, so allowNegative makes no difference and
    // -50 becomes 0 in both calls.
    EXPECT_EQ(route.position(-50, true), at(0, 0, 0, p[0]));
    EXPECT_EQ(route.position(-50, false), at(0, 0, 0, p[0]));
    EXPECT_EQ(route.position(1000, false), at(1000, 0, 1000, p[2]));
    // The finish still belongs to lap 0 at 2000 m; on a loop the same distance is 0 m of lap 1.
    EXPECT_EQ(route.position(2000, false), at(2000, 0, 2000, p[4]));
    // Past the finish the position stays on the last point while the distance keeps counting.
    EXPECT_EQ(route.position(2500, true), at(2500, 0, 2000, p[4]));
    // NaN compares false with everything, so it needs an answer of its own: the start.
    EXPECT_EQ(route.position(std::numeric_limits<double>::quiet_NaN(), false), at(0, 0, 0, p[0]));
}

TEST(RouteTest, PositionOnALoop)
{
    const Route route = straightRoute(2000, 5, true);
    const auto& p = route.points;
    struct Case {
        double x;
        bool allowNegative;
        RoutePosition expected;
    };
    // Lap -1 runs from -2000 m to 0, so -500 m lies 1500 m into it, at point 3, and -100 m lies
    // 1900 m into it. Without allowNegative, a negative distance reads as the start.
    const Case cases[] = {
        {0, false, at(0, 0, 0, p[0])},
        {2000, false, at(2000, 1, 0, p[0])},        // exactly one lap: the start again
        {5000, false, at(5000, 2, 1000, p[2])},     // 2.5 laps
        {-500, true, at(-500, -1, 1500, p[3])},     // counted back from the end of the lap
        {-100, true, {-100, 1900, -1, 0, 0, 0, 0}}, // checked below
        {-500, false, at(0, 0, 0, p[0])},
    };
    for (const Case& c : cases) {
        const RoutePosition position = route.position(c.x, c.allowNegative);
        EXPECT_DOUBLE_EQ(position.distanceMeters, c.expected.distanceMeters) << c.x;
        EXPECT_EQ(position.lap, c.expected.lap) << c.x;
        EXPECT_DOUBLE_EQ(position.lapDistanceMeters, c.expected.lapDistanceMeters) << c.x;
        // -100 m falls between two points, so the zeros in its row are placeholders and its height
        // is checked after the loop.
        if (c.x != -100) {
            EXPECT_DOUBLE_EQ(position.elevationMeters, c.expected.elevationMeters) << c.x;
            EXPECT_DOUBLE_EQ(position.lat, c.expected.lat) << c.x;
        }
    }
    // Towards the end of a lap the line meets the start: 1900 m lies 80 % from point 3 to point 4.
    EXPECT_NEAR(route.position(-100, true).elevationMeters, p[3].ele + (p[4].ele - p[3].ele) * 0.8, 1e-9);
}

TEST(RouteTest, HalfwayBetweenTwoPointsGivesTheirMeans)
{
    const Route route = straightRoute(2000, 5, false);
    // 250 m is the middle of the first 500 m gap, so the means are grade 0.005, height 305 m,
    // latitude 46.0005 and longitude 14.001.
    const RoutePosition mid = route.position(250, false);
    const auto& a = route.points[0];
    const auto& b = route.points[1];
    EXPECT_DOUBLE_EQ(mid.grade, (a.grade + b.grade) / 2);
    EXPECT_DOUBLE_EQ(mid.elevationMeters, (a.ele + b.ele) / 2);
    EXPECT_DOUBLE_EQ(mid.lat, (a.lat + b.lat) / 2);
    EXPECT_DOUBLE_EQ(mid.lon, (a.lon + b.lon) / 2);
}

TEST(RouteTest, ElevationExtremesAndSteepestGrade)
{
    Route route = straightRoute(2000, 5, false);
    EXPECT_EQ(route.maxElevation(), 340);
    EXPECT_EQ(route.minElevation(), 300);
    // 12.5 % rounds up to 13 and outweighs the other points, whose grades reach only 4 %.
    route.points[2].grade = 0.125;
    EXPECT_EQ(route.steepestPercent(), 13);
    for (auto& point : route.points)
        point.grade = -0.05 - point.d / 100000; // all downhill: -5 % ... -7 %
    // Steepest means the largest signed grade, not the largest magnitude, so -5 % wins over -7 %.
    EXPECT_EQ(route.steepestPercent(), -5);
    route.points[0].grade = -0.025; // rounds half away from zero
    EXPECT_EQ(route.steepestPercent(), -3);

    // With no points to compare, each of the three answers is 0.
    const Route empty;
    EXPECT_EQ(empty.maxElevation(), 0);
    EXPECT_EQ(empty.minElevation(), 0);
    EXPECT_EQ(empty.steepestPercent(), 0);
}

TEST(RouteTest, FactsLineAndShortLength)
{
    struct Case {
        double length;
        bool loop;
        double climbing;
        const char* facts;
        const char* shortLength;
    };
    // The facts line picks its unit from the unrounded length: 999.6 m is below 1000 and prints as
    // 1000 m, while 1000 m prints as 1.0 km. The short length stays in kilometres and drops a zero
    // decimal, so 950.4 m, which is 0.95 km, becomes 1 km. Climbing is rounded to whole metres, as
    // 12.6 to 13.
    const Case cases[] = {
        {12340, true, 180.4, "12.3 km lap · 180 m climbing", "12.3 km"},
        {950.4, false, 12.6, "950 m · 13 m climbing", "1 km"},
        {1000, true, 0, "1.0 km lap · 0 m climbing", "1 km"},
        {5000, false, 0.4, "5.0 km · 0 m climbing", "5 km"},
        {999.6, false, 0, "1000 m · 0 m climbing", "1 km"},
    };
    for (const Case& c : cases) {
        Route route = straightRoute(c.length, 3, c.loop);
        route.elevationGainMeters = c.climbing;
        EXPECT_EQ(route.deskFacts(DecimalSymbols {}), c.facts);
        EXPECT_EQ(route.deskShortLength(DecimalSymbols {}), c.shortLength);
    }
    Route route = straightRoute(12340, 3, true);
    route.elevationGainMeters = 180.4;
    // Only the decimal mark shows up here, since neither text holds a signed number.
    EXPECT_EQ(route.deskFacts(DecimalSymbols {",", "-", "+"}), "12,3 km lap · 180 m climbing");
    EXPECT_EQ(route.deskShortLength(DecimalSymbols {",", "-", "+"}), "12,3 km");
}

TEST(RouteTest, CourseJsonRoundTripsAndNeedsEveryKey)
{
    const Route route = straightRoute(2000, 5, true);
    const std::string text = route.encode();
    // Equality of the whole route requires encode to write enough digits for values such as 46.001
    // to come back as the same double.
    EXPECT_EQ(Route::decode(text), route);

    // Holds the required keys plus two unknown ones, `extra` on the course and `speed` on a point,
    // which decode must skip.
    const std::string minimal = R"({"id":"x","name":"X","loop":false,"lengthMeters":10,"spacingMeters":10,)"
                                R"("elevationGainMeters":0,"extra":[1,2],"points":[)"
                                R"({"d":0,"lat":1,"lon":2,"ele":3,"grade":0,"speed":9},{"d":10,"lat":1,"lon":2,"ele":3,"grade":0}]})";
    const Route decoded = Route::decode(minimal);
    EXPECT_EQ(decoded.points.size(), 2u);
    EXPECT_EQ(decoded.points[0], (Route::Point {0, 1, 2, 3, 0}));

    // In turn: no elevation gain, a loop flag given as text, a point without a grade, a null
    // height, a number as id, a text cut short, and an array instead of an object. Broken syntax
    // and wrong content must both surface as JsonError.
    for (const char* bad : {
             R"({"id":"x","name":"X","loop":false,"lengthMeters":10,"spacingMeters":10,"points":[]})",
             R"({"id":"x","name":"X","loop":"no","lengthMeters":10,"spacingMeters":10,"elevationGainMeters":0,"points":[]})",
             R"({"id":"x","name":"X","loop":false,"lengthMeters":10,"spacingMeters":10,"elevationGainMeters":0,"points":[{"d":0,"lat":1,"lon":2,"ele":3}]})",
             R"({"id":"x","name":"X","loop":false,"lengthMeters":10,"spacingMeters":10,"elevationGainMeters":0,"points":[{"d":0,"lat":1,"lon":2,"ele":null,"grade":0}]})",
             R"({"id":7,"name":"X","loop":false,"lengthMeters":10,"spacingMeters":10,"elevationGainMeters":0,"points":[]})",
             R"({"id":"x")",
             R"([])",
         }) {
        EXPECT_THROW(Route::decode(bad), JsonError) << bad;
    }
}

// A course file is outside input: values no course can have are refused on decode.
TEST(RouteTest, DecodeRefusesImpossibleCourses)
{
    // Numbers are passed as text so that a case can contain one that no double can hold, such as
    // 1e400.
    const auto course = [](const std::string& length, const std::string& points, const std::string& gain = "0") {
        return R"({"id":"x","name":"X","loop":true,"lengthMeters":)" + length + R"(,"spacingMeters":10,"elevationGainMeters":)" + gain + R"(,"points":[)" + points + "]}";
    };
    const std::string two = R"({"d":0,"lat":1,"lon":2,"ele":3,"grade":0},{"d":10,"lat":1,"lon":2,"ele":3,"grade":0})";
    // Shows that the template itself is accepted, so a refusal below comes from the values put
    // into it.
    EXPECT_NO_THROW(Route::decode(course("10", two)));
    // In the last row each height is finite, but their difference of 3e308 is above the largest
    // double, about 1.8e308, so interpolating between them would overflow. `what` names the row
    // when a check fails.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"zero length", course("0", two)},
        {"negative length", course("-5", two)},
        {"overflowing length", course("1e400", two)},
        {"overflowing gain", course("10", two, "-1e999")},
        {"no points", course("10", "")},
        {"one point", course("10", R"({"d":0,"lat":1,"lon":2,"ele":3,"grade":0})")},
        {"distances falling", course("10", R"({"d":5,"lat":1,"lon":2,"ele":3,"grade":0},{"d":1,"lat":1,"lon":2,"ele":3,"grade":0})")},
        {"distances repeating", course("10", R"({"d":0,"lat":1,"lon":2,"ele":3,"grade":0},{"d":0,"lat":1,"lon":2,"ele":3,"grade":0})")},
        {"overflowing point", course("10", R"({"d":0,"lat":1e999,"lon":2,"ele":3,"grade":0},{"d":10,"lat":1,"lon":2,"ele":3,"grade":0})")},
        {"latitude off the Earth", course("10", R"({"d":0,"lat":91,"lon":2,"ele":3,"grade":0},{"d":10,"lat":1,"lon":2,"ele":3,"grade":0})")},
        {"heights whose difference overflows", course("10", R"({"d":0,"lat":1,"lon":2,"ele":1.5e308,"grade":0},{"d":10,"lat":1,"lon":2,"ele":-1.5e308,"grade":0})")},
    };
    for (const auto& c : cases)
        EXPECT_THROW(Route::decode(c.text), JsonError) << c.what;
}

// A tiny lap against a long distance puts the point fraction far beyond the last point; the index
// is clamped before it becomes a whole number, so the position stays on the course.
TEST(RouteTest, PositionOnATinyLoopStaysOnTheCourse)
{
    // The heights are 300, 310 and 300 m, which gives the bounds below. Doubles near 1e10 lie
    // about 2e-6 apart, far more than this whole lap, so the test asks only for a height within
    // the course's range and not for an exact place.
    Route route = straightRoute(1e-13, 3, true);
    for (double distance : {1e10, 1e300, -1e300, 123456.789}) {
        const RoutePosition p = route.position(distance, true);
        EXPECT_TRUE(std::isfinite(p.elevationMeters)) << distance;
        EXPECT_GE(p.elevationMeters, 300.0) << distance;
        EXPECT_LE(p.elevationMeters, 310.0) << distance;
    }
}

TEST(RouteTest, BandsSliceTheLapAndReadTheEndBeforeTheNextLap)
{
    // 201 points over 2000 m lie 10 m apart. Overwriting the heights below also undoes the
    // matching ends of the loop: the first point is 100 m high and the last 300 m.
    Route route = straightRoute(2000, 201, true);
    for (auto& point : route.points)
        point.ele = 100 + point.d / 10; // rising 0.1 m per m, so the end of the lap differs from the start
    const auto bands = route.bands(4);
    ASSERT_EQ(bands.size(), 4u);
    const double starts[] = {0, 500, 1000, 1500};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(bands[i].fromMeters, starts[i]);
        EXPECT_DOUBLE_EQ(bands[i].toMeters, starts[i] + 500);
        EXPECT_NEAR(bands[i].fromElevation, 100 + starts[i] / 10, 1e-9);
    }
    // The last band ends at 2000 m but reads 1999.99 m (300 m high), not the start of the next lap.
    EXPECT_NEAR(bands[3].toElevation, route.position(1999.99, false).elevationMeters, 1e-12);
    // Reading the start of the next lap would give 100 m here, so this bound catches it even if
    // position changed in the same way.
    EXPECT_GT(bands[3].toElevation, 250);

    EXPECT_TRUE(route.bands(0).empty());
    // A single point has no stretch to slice, whatever number of bands is asked for.
    EXPECT_TRUE(straightRoute(2000, 1, false).bands(4).empty());
    // No courses give a span of 1 rather than 0, which keeps it usable as a divisor.
    EXPECT_EQ(Route::bandSpan({}), 1);
    // The courses rise 40 m and 100 m from the same low of 300 m, and the larger rise sets the
    // span.
    EXPECT_EQ(Route::bandSpan({straightRoute(2000, 5, false), straightRoute(2000, 11, false)}), 100);
}

} // namespace
} // namespace tarvik
