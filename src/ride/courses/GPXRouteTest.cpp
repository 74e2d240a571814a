/*
 * Builds GPX texts from positions given in metres, runs them through parse() and route() and
 * compares the courses or the kinds of refusal. Small helpers turn metres into degrees near the
 * origin, where latitude and longitude have the same scale, so expected lengths can be stated as
 * round numbers. Some tests call parse(), fillElevation() or build() alone, to reach inputs that
 * the full import would refuse or alter. The last test reads fixture files and compares them with
 * figures stored beside them.
 */
#include "ride/courses/GPXRoute.h"

#include "foundation/Json.h"
#include "ride/courses/AtomicFile.h"
#include "testing/TestPaths.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {
namespace {

using Problem = GPXRoute::Problem;

// Degrees of latitude (or of longitude on the equator) for a distance in metres.
double degrees(double meters)
{
    // The inverse of an arc length on the sphere that GPXRoute::distance() uses, so lengths
    // survive the round trip up to floating-point error. One degree is about 111,195 m.
    return meters / GPXRoute::earthRadius * 180 / std::numbers::pi;
}

// to_chars writes the shortest text that reads back as the same double, so the coordinates lose
// nothing on their way through the XML.
std::string number(double value)
{
    char buffer[40];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

struct Spot {
    double north = 0; // metres from the origin
    double east = 0;
    // A spot given by position alone has an elevation; a missing one has to be asked for with
    // reset() or std::nullopt.
    std::optional<double> ele = 100;
};

std::string trackPoints(const std::vector<Spot>& spots, const char* element = "trkpt")
{
    std::string text;
    for (const Spot& s : spots) {
        text += std::string("<") + element + " lat=\"" + number(degrees(s.north)) + "\" lon=\"" + number(degrees(s.east)) + "\">";
        if (s.ele)
            text += "<ele>" + number(*s.ele) + "</ele>";
        text += std::string("</") + element + ">";
    }
    return text;
}

std::string gpx(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" creator=\"test\" "
           "xmlns=\"http://www.topografix.com/GPX/1/1\">" +
           body + "</gpx>";
}

std::string track(const std::vector<Spot>& spots)
{
    return gpx("<trk><trkseg>" + trackPoints(spots) + "</trkseg></trk>");
}

// Straight north from the origin, a point every `step` metres up to `length`.
std::vector<Spot> northwards(double length, double step, double ele = 100)
{
    std::vector<Spot> spots;
    for (double d = 0; d < length; d += step)
        spots.push_back({d, 0, ele});
    // The end is added apart from the loop, which stops short of `length`. With 1234 m and 7 m
    // steps the last step is at 1232 m; 900 m in steps of 100 m gives ten points without repeating
    // the last.
    spots.push_back({length, 0, ele});
    return spots;
}

// Takes the whole way from text to course and lets a Problem from either stage pass through to the
// caller.
Route imported(const std::string& text, const std::string& name = "Test")
{
    const GPXRoute::Parsed parsed = GPXRoute::parse(text);
    return GPXRoute::route(parsed.fixes, "gpx-000000000000", name);
}

// Gives the kind of refusal from parsing or building, or nothing when the import succeeds, so both
// outcomes can be compared in one expression.
std::optional<Problem::Kind> problemOf(const std::string& text)
{
    try {
        imported(text);
    } catch (const Problem& problem) {
        return problem.kind();
    }
    return std::nullopt;
}

TEST(GPXRouteTest, ProblemsCarryTheRidersTexts)
{
    EXPECT_EQ(Problem(Problem::Kind::unreadable).description(), "This file isn't a GPX we can read.");
    EXPECT_EQ(Problem(Problem::Kind::noPoints).description(), "This GPX has no route in it.");
    EXPECT_EQ(Problem(Problem::Kind::noElevation).description(),
              "This GPX has no elevation, so there are no hills to ride. Export it again with elevation (Strava, "
              "Komoot and RideWithGPS can).");
    EXPECT_EQ(Problem(Problem::Kind::tooShort).description(), "This route is under 500 m. Pick a longer one.");
    EXPECT_EQ(Problem(Problem::Kind::tooLong).description(), "This route is over 400 km. Pick a shorter one.");
    EXPECT_EQ(Problem(Problem::Kind::tooLarge).description(),
              "This GPX is too large to read. Pick a file under 64 MB with fewer than 1,000,000 points.");
}

// Size and point count are capped before and while parsing, as for workout files.
TEST(GPXRouteTest, RefusesFilesOverItsLimits)
{
    // Calls parse() alone, because these documents have no elevation and one repeated position,
    // which route() would refuse for other reasons.
    const auto kindOf = [](std::string_view bytes) {
        try {
            GPXRoute::parse(bytes);
        } catch (const Problem& problem) {
            return std::optional(problem.kind());
        }
        return std::optional<Problem::Kind>();
    };
    // Well-formed XML padded with spaces, 11 bytes over the limit through its two tags, so size is
    // the sole ground for refusing it.
    const std::string oversized = "<gpx>" + std::string(GPXRoute::maximumFileBytes, ' ') + "</gpx>";
    EXPECT_EQ(kindOf(oversized), Problem::Kind::tooLarge);

    const auto points = [](std::size_t count) {
        std::string text = "<gpx><trk><trkseg>";
        for (std::size_t i = 0; i < count; ++i)
            text += "<trkpt lat=\"1\" lon=\"2\"/>";
        return text + "</trkseg></trk></gpx>";
    };
    // The two sides of the limit: one point too many is refused, the exact maximum is read in
    // full.
    EXPECT_EQ(kindOf(points(GPXRoute::maximumPoints + 1)), Problem::Kind::tooLarge);
    EXPECT_EQ(GPXRoute::parse(points(GPXRoute::maximumPoints)).fixes.size(), GPXRoute::maximumPoints);
}

TEST(GPXRouteTest, ReadsTracksRoutesAndNames)
{
    // The same track once with a namespace prefix and once without. The second elevation has
    // whitespace around it, which must be trimmed before the number is read.
    const std::string prefixed =
        "<gpx:gpx xmlns:gpx=\"http://www.topografix.com/GPX/1/1\"><gpx:trk><gpx:name>Hills</gpx:name><gpx:trkseg>"
        "<gpx:trkpt lat=\"46.1\" lon=\"14.2\"><gpx:ele>300.5</gpx:ele></gpx:trkpt>"
        "<gpx:trkpt lat=\"46.2\" lon=\"14.3\"><gpx:ele> 301 \n</gpx:ele></gpx:trkpt></gpx:trkseg></gpx:trk></gpx:gpx>";
    const std::string plain = "<gpx><trk><name>Hills</name><trkseg><trkpt lat=\"46.1\" lon=\"14.2\"><ele>300.5</ele>"
                              "</trkpt><trkpt lat=\"46.2\" lon=\"14.3\"><ele> 301 \n</ele></trkpt></trkseg></trk></gpx>";
    const auto a = GPXRoute::parse(prefixed);
    const auto b = GPXRoute::parse(plain);
    EXPECT_EQ(a.fixes, b.fixes);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.name, "Hills");
    ASSERT_EQ(a.fixes.size(), 2u);
    EXPECT_EQ(a.fixes[1], (GPXRoute::Fix {46.2, 14.3, 301}));

    struct Case {
        const char* name;
        std::string body;
        std::size_t fixes;
        double firstLat;
        std::optional<std::string> trackName;
    };
    // In the first case the points and the name come from different places: two track points win
    // over three route points, yet the name is "R", because the route's name stands first in the
    // document. In the blank-name case "Second" is passed over, since the blank name already took
    // the slot.
    const Case cases[] = {
        {"track wins over route",
         "<rte><name>R</name><rtept lat=\"1\" lon=\"1\"/><rtept lat=\"2\" lon=\"2\"/><rtept lat=\"3\" lon=\"3\"/></rte>"
         "<trk><name>T</name><trkseg><trkpt lat=\"5\" lon=\"5\"/></trkseg><trkseg><trkpt lat=\"6\" lon=\"6\"/></trkseg></trk>",
         2, 5, "R"},
        {"empty track uses the route", "<trk><trkseg/></trk><rte><rtept lat=\"1\" lon=\"1\"/><rtept lat=\"2\" lon=\"2\"/></rte>",
         2, 1, std::nullopt},
        {"waypoints are never used", "<wpt lat=\"1\" lon=\"1\"/><wpt lat=\"2\" lon=\"2\"/>", 0, 0, std::nullopt},
        {"blank track name gives the metadata name",
         "<metadata><name>  Lake loop \n</name></metadata><trk><name>   </name><name>Second</name><trkseg/></trk>", 0, 0,
         "Lake loop"},
        {"the first track name wins", "<trk><name>First</name></trk><trk><name>Second</name></trk>", 0, 0, "First"},
        {"the last metadata name wins", "<metadata><name>A</name></metadata><metadata><name>B</name></metadata>", 0, 0, "B"},
        {"a name in CDATA", "<trk><name><![CDATA[Col & <Pass>]]></name></trk>", 0, 0, "Col & <Pass>"},
        {"names deeper down are not track names", "<trk><trkseg><trkpt lat=\"1\" lon=\"1\"><name>WPT</name></trkpt></trkseg></trk>",
         1, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto parsed = GPXRoute::parse(gpx(c.body));
        ASSERT_EQ(parsed.fixes.size(), c.fixes) << c.name;
        // Cases without points have no first latitude to compare.
        if (c.fixes > 0) {
            EXPECT_EQ(parsed.fixes[0].lat, c.firstLat) << c.name;
        }
        EXPECT_EQ(parsed.name, c.trackName) << c.name;
    }
}

TEST(GPXRouteTest, PointsWithoutPositionAreDropped)
{
    const auto parsed = GPXRoute::parse(gpx("<trk><trkseg><trkpt lon=\"1\"><ele>5</ele></trkpt>"
                                            "<trkpt lat=\"north\" lon=\"1\"/><trkpt lat=\"1\" lon=\"1\"><ele>x</ele></trkpt>"
                                            "</trkseg></trk>"));
    // parse() keeps all three points and marks what it could not read; dropping them is left to
    // route(), which the checks further down go through.
    ASSERT_EQ(parsed.fixes.size(), 3u);
    EXPECT_TRUE(std::isnan(parsed.fixes[0].lat));
    EXPECT_EQ(parsed.fixes[0].ele, 5);
    EXPECT_TRUE(std::isnan(parsed.fixes[1].lat));
    EXPECT_EQ(parsed.fixes[2].ele, std::nullopt);

    // One of the two points has no latitude, and the single one left cannot make a route.
    EXPECT_EQ(problemOf(gpx("<trk><trkseg><trkpt lon=\"1\"><ele>5</ele></trkpt><trkpt lat=\"1\" lon=\"1\"><ele>5</ele>"
                            "</trkpt></trkseg></trk>")),
              Problem::Kind::noPoints);
    // Both points are readable numbers, but latitude 91 and longitude 181 lie outside the globe.
    EXPECT_EQ(problemOf(gpx("<trk><trkseg><trkpt lat=\"91\" lon=\"1\"><ele>5</ele></trkpt><trkpt lat=\"1\" lon=\"181\">"
                            "<ele>5</ele></trkpt></trkseg></trk>")),
              Problem::Kind::noPoints);
    EXPECT_EQ(problemOf(gpx("<wpt lat=\"1\" lon=\"1\"/><wpt lat=\"2\" lon=\"2\"/>")), Problem::Kind::noPoints);
    // One spot recorded many times is one distinct position.
    EXPECT_EQ(problemOf(track({{0, 0}, {0.2, 0}, {0, 0.1}, {0.3, 0.3}})), Problem::Kind::noPoints);
}

TEST(GPXRouteTest, RefusesWhatIsNotAReadableGPX)
{
    // Each of the nine levels repeats the one below ten times, so expanding &lol9; would give a
    // thousand million copies of "lol". The document type declaration must end the parse before
    // the name is reached.
    const std::string billionLaughs =
        "<?xml version=\"1.0\"?><!DOCTYPE gpx [<!ENTITY lol \"lol\">"
        "<!ENTITY lol1 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">"
        "<!ENTITY lol2 \"&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;\">"
        "<!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">"
        "<!ENTITY lol4 \"&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;\">"
        "<!ENTITY lol5 \"&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;\">"
        "<!ENTITY lol6 \"&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;\">"
        "<!ENTITY lol7 \"&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;\">"
        "<!ENTITY lol8 \"&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;\">"
        "<!ENTITY lol9 \"&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;\">]>"
        "<gpx><trk><name>&lol9;</name></trk></gpx>";
    // The documents fail for different reasons: broken or missing XML, a root other than "gpx", a
    // second root, an undefined entity and an encoding that expat does not know by itself. The
    // bare DOCTYPE is well-formed and declares nothing, but is refused for the declaration alone.
    // All must give the same kind.
    const char* documents[] = {
        "",
        "this is not XML",
        "<gpx><trk>",
        "<kml><trk><trkseg><trkpt lat=\"1\" lon=\"1\"/></trkseg></trk></kml>",
        "<gpx/><gpx/>",
        "<?xml version=\"1.0\"?><!DOCTYPE gpx SYSTEM \"http://example.invalid/gpx.dtd\"><gpx/>",
        "<?xml version=\"1.0\"?><!DOCTYPE gpx [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><gpx><trk><name>&x;</name></trk></gpx>",
        "<?xml version=\"1.0\"?><!DOCTYPE gpx><gpx/>",
        "<gpx><trk><name>&undefined;</name></trk></gpx>",
        "<?xml version=\"1.0\" encoding=\"KOI8-R\"?><gpx/>",
    };
    for (const char* document : documents) {
        try {
            GPXRoute::parse(document);
            // Reached when parse() returns without throwing. The failure is recorded and the loop
            // goes on to the next document.
            ADD_FAILURE() << "read: " << document;
        } catch (const Problem& problem) {
            EXPECT_EQ(problem.kind(), Problem::Kind::unreadable) << document;
        }
    }
    try {
        GPXRoute::parse(billionLaughs);
        ADD_FAILURE() << "read the billion laughs";
    } catch (const Problem& problem) {
        EXPECT_EQ(problem.description(), "This file isn't a GPX we can read.");
    }
}

TEST(GPXRouteTest, HonoursTheDeclaredEncoding)
{
    // The byte FC is "ü" in ISO-8859-1. The name must come out as the two UTF-8 bytes C3 BC, which
    // shows that the text was converted and not copied.
    const std::string latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><gpx><trk><name>Z\xFCrich</name></trk></gpx>";
    EXPECT_EQ(GPXRoute::parse(latin1).name, "Z\xC3\xBCrich");
}

TEST(GPXRouteTest, NeedsElevationOnMostPoints)
{
    // Two missing of ten is exactly the share still allowed; a third one tips it over.
    auto spots = northwards(900, 100); // 10 points
    spots[1].ele.reset();
    spots[4].ele.reset();
    EXPECT_NO_THROW(imported(track(spots)));
    auto three = spots;
    three[7].ele.reset();
    EXPECT_EQ(problemOf(track(three)), Problem::Kind::noElevation);
    // Absurd elevations count as missing ones.
    auto absurd = spots;
    // Two elevations are already missing, so this value decides: 9000.5 and -600 make it three of
    // ten, while 9000 lies on the limit and is accepted.
    absurd[7].ele = 9000.5;
    EXPECT_EQ(problemOf(track(absurd)), Problem::Kind::noElevation);
    absurd[7].ele = -600;
    EXPECT_EQ(problemOf(track(absurd)), Problem::Kind::noElevation);
    absurd[7].ele = 9000;
    EXPECT_NO_THROW(imported(track(absurd)));
    // Checked before near duplicates are dropped: these 2 of 10 are missing, though the repeats
    // of one spot would leave only 4 distinct points.
    std::vector<Spot> repeats {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {300, 0, std::nullopt}, {600, 0, std::nullopt}, {900, 0, 4}, {1200, 0, 5}};
    EXPECT_NO_THROW(imported(track(repeats)));
}

TEST(GPXRouteTest, FillElevationCompletesTheGaps)
{
    const std::vector<double> along {0, 10, 20, 30, 40, 50};
    struct Case {
        std::vector<std::optional<double>> elevations;
        std::vector<double> filled;
    };
    // In the third case 20000 and -501 are outside the usable range and get replaced: the first
    // lies halfway between 5 and 7 and becomes 6. The other and the gap after it divide the rise
    // from 7 at 20 m to 9 at 50 m into thirds. In the second case both ends copy their nearest
    // usable value.
    const Case cases[] = {
        {{std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt}, {0, 0, 0, 0, 0, 0}},
        {{std::nullopt, 10, std::nullopt, std::nullopt, 40, std::nullopt}, {10, 10, 20, 30, 40, 40}},
        {{5, 20000, 7, -501, std::nullopt, 9}, {5, 6, 7, 7 + 2.0 / 3, 7 + 4.0 / 3, 9}},
        {{std::nullopt, std::nullopt, 3, std::nullopt, std::nullopt, std::nullopt}, {3, 3, 3, 3, 3, 3}},
    };
    for (const Case& c : cases) {
        const auto filled = GPXRoute::fillElevation(c.elevations, along);
        ASSERT_EQ(filled.size(), c.filled.size());
        for (std::size_t i = 0; i < filled.size(); ++i)
            EXPECT_DOUBLE_EQ(filled[i], c.filled[i]) << i;
    }
    // Usable values at one distance give weight 0 to the points between them.
    EXPECT_EQ(GPXRoute::fillElevation({4, std::nullopt, 8}, {0, 0, 0}), (std::vector<double> {4, 4, 8}));
}

TEST(GPXRouteTest, LengthLimitsAndResampling)
{
    struct Case {
        double length;
        std::optional<Problem::Kind> problem;
        std::size_t points;
        double spacing;
        double lengthMeters;
    };
    // The small margin in 500.0001 keeps rounding in the conversion to degrees from pushing the
    // length below the limit. 399999.9 m round to 40,000 segments, so 40,001 points, and the
    // spacing of just under 10 m rounds to 10.
    const Case cases[] = {
        {499.9, Problem::Kind::tooShort, 0, 0, 0},
        {500.0001, std::nullopt, 51, 10, 500},
        {1234.0001, std::nullopt, 124, 10.033, 1234},
        {400000.5, Problem::Kind::tooLong, 0, 0, 0},
        {399999.9, std::nullopt, 40001, 10, 399999.9},
    };
    for (const Case& c : cases) {
        // The long courses get a point per 500 m to keep the text small; resampling still brings
        // their points about 10 m apart.
        const std::string text = track(northwards(c.length, c.length > 10000 ? 500 : 7));
        if (c.problem) {
            EXPECT_EQ(problemOf(text), c.problem) << c.length;
            continue;
        }
        const Route route = imported(text);
        EXPECT_EQ(route.points.size(), c.points) << c.length;
        EXPECT_DOUBLE_EQ(route.spacingMeters, c.spacing) << c.length;
        EXPECT_DOUBLE_EQ(route.lengthMeters, c.lengthMeters) << c.length;
        EXPECT_FALSE(route.loop);
        EXPECT_EQ(route.points.front().d, 0);
        // The last point has to sit at the course length even where the rounded spacing, 10.033 m,
        // times 123 segments would miss it.
        EXPECT_DOUBLE_EQ(route.points.back().d, c.lengthMeters);
    }
    try {
        imported(track(northwards(499.9, 7)));
        ADD_FAILURE();
    } catch (const Problem& problem) {
        EXPECT_EQ(problem.description(), "This route is under 500 m. Pick a longer one.");
    }
}

// A 300 m square walked north, east, south and west back to `gap` metres east of the start.
std::vector<Spot> square(double gap, double endRise = 0)
{
    std::vector<Spot> spots;
    auto add = [&](double n, double e) {
        spots.push_back({n, e, 100});
    };
    for (int i = 0; i < 30; ++i)
        add(10.0 * i, 0);
    for (int i = 0; i < 30; ++i)
        add(300, 10.0 * i);
    for (int i = 0; i < 30; ++i)
        add(300 - 10.0 * i, 300);
    // The last side heads back to the start and stops before it would pass the wanted gap. For 12
    // m the loop ends at 20 m east, and the spot at 12 m is added after it.
    for (int i = 0; i <= 30; ++i) {
        const double e = 300 - 10.0 * i;
        if (e < gap)
            break;
        add(0, e);
    }
    if (spots.back().east != gap)
        add(0, gap);
    // The rise goes by spot number: the first spot is at 100 m and the last at 100 m plus
    // `endRise`.
    for (std::size_t i = 0; i < spots.size(); ++i)
        spots[i].ele = 100 + endRise * static_cast<double>(i) / static_cast<double>(spots.size() - 1);
    return spots;
}

TEST(GPXRouteTest, ATrackThatEndsNearItsStartIsALoop)
{
    struct Case {
        double gap;
        bool loop;
        double length;
    };
    // The sides add up to 1200 m. A 12 m gap is recorded as 1188 m and regains its 12 m from the
    // closing point, 0.3 m stays unclosed at 1199.7 m, and 45 m is beyond the loop limit.
    const Case cases[] = {
        {12, true, 1200},    // closed by one more point
        {0.3, true, 1199.7}, // close enough to need no closing point
        {45, false, 1155},
    };
    for (const Case& c : cases) {
        const Route route = imported(track(square(c.gap)));
        EXPECT_EQ(route.loop, c.loop) << c.gap;
        EXPECT_NEAR(route.lengthMeters, c.length, 0.05) << c.gap;
        // Exact equality is meant here: build() copies the start's position and smooths both ends
        // over the same points, so no tolerance is needed.
        if (c.loop) {
            EXPECT_EQ(route.points.back().lat, route.points.front().lat);
            EXPECT_EQ(route.points.back().lon, route.points.front().lon);
            EXPECT_EQ(route.points.back().ele, route.points.front().ele);
        }
    }
}

TEST(GPXRouteTest, ALoopThatEndsHigherIsTiltedToClose)
{
    // The last recorded step is 8 m instead of 10 m and the closing 12 m are level, so the rise is
    // not perfectly even. That leaves a slight ripple after tilting, hence the small tolerances
    // below.
    const Route route = imported(track(square(12, 6)));
    ASSERT_TRUE(route.loop);
    EXPECT_EQ(route.points.back().ele, route.points.front().ele);
    // A steady 6 m rise over the lap, tilted back, is flat.
    EXPECT_LT(route.maxElevation() - route.minElevation(), 0.05);
    EXPECT_LT(route.elevationGainMeters, 0.1);
}

TEST(GPXRouteTest, GradesAreHeldWithinAQuarter)
{
    // A 200 m wall in 40 m on a 1 km road.
    std::vector<Spot> spots;
    // Spots 50 to 54 climb from 100 m to 300 m. The 11-point average spreads this out but still
    // leaves up to 200/11, about 18 m, per 10 m step, far above the limit, so the clamp is what
    // gives 0.25.
    for (int i = 0; i <= 100; ++i)
        spots.push_back({10.0 * i, 0, i < 50 ? 100.0 : i < 54 ? 100.0 + 50 * (i - 50)
                                                              : 300.0});
    const Route up = imported(track(spots));
    double steepest = -1;
    for (const auto& point : up.points)
        steepest = std::max(steepest, point.grade);
    EXPECT_EQ(steepest, 0.25);
    EXPECT_EQ(up.steepestPercent(), 25);

    // Mirrors the profile around 200 m, swapping 100 and 300, so the same wall becomes a descent
    // and reaches the negative limit.
    for (auto& spot : spots)
        spot.ele = 400 - *spot.ele;
    const Route down = imported(track(spots));
    double lowest = 1;
    for (const auto& point : down.points)
        lowest = std::min(lowest, point.grade);
    EXPECT_EQ(lowest, -0.25);
}

TEST(GPXRouteTest, BuildSmoothsAndGradesAnEvenCourse)
{
    // 100 m at a steady 5 %: smoothing keeps a straight line straight away from the ends.
    std::vector<double> dist, lat, lon, alt;
    // The inputs already lie 10 m apart, so resampling lands on them and the smoothed values can
    // be worked out by hand.
    for (int i = 0; i <= 10; ++i) {
        dist.push_back(10.0 * i);
        lat.push_back(degrees(10.0 * i));
        lon.push_back(0);
        alt.push_back(0.5 * i);
    }
    // build() is called directly because route() would refuse a course of 100 m as too short.
    const Route route = GPXRoute::build(dist, lat, lon, alt, "gpx-aaaaaaaaaaaa", "Ramp", false, 11);
    ASSERT_EQ(route.points.size(), 11u);
    EXPECT_EQ(route.id, "gpx-aaaaaaaaaaaa");
    EXPECT_EQ(route.name, "Ramp");
    EXPECT_DOUBLE_EQ(route.spacingMeters, 10);
    // The middle point averages points 0 to 10: 2.5 m, and its neighbours give 5 %.
    EXPECT_DOUBLE_EQ(route.points[5].ele, 2.5);
    // The ends repeat: point 0 averages 6 copies of 0 m and points 1 to 5.
    EXPECT_DOUBLE_EQ(route.points[0].ele, std::round((0.5 + 1 + 1.5 + 2 + 2.5) / 11 * 100) / 100);
    // The smoothed course rises all the way, so its gain is the last elevation minus the first:
    // 4.32 - 0.68, rounded to 3.6 m. The repeated ends cost the rest of the 5 m.
    EXPECT_DOUBLE_EQ(route.elevationGainMeters, std::round((route.points[10].ele - route.points[0].ele) * 10) / 10);
    // Near the ends the repeated values flatten the slope below 5 %, so just the sign is checked.
    for (std::size_t k = 1; k + 1 < route.points.size(); ++k)
        EXPECT_GT(route.points[k].grade, 0);
}

TEST(GPXRouteTest, ReadsWhatOtherToolsWrite)
{
    const std::string folder = tarvik::testing::testDataDir() + "/gpx/";
    const Json expected = json::decode(AtomicFile::read(folder + "expected.json"));
    struct Case {
        const char* file;
        bool loop;
    };
    const Case cases[] = {
        {"gpsbabel-loop-track11.gpx", true},
        {"gpsbabel-loop-route11.gpx", true},
        {"gpsbabel-climb-track10.gpx", false},
    };
    for (const Case& c : cases) {
        const Json& facts = expected.at(c.file);
        const auto parsed = GPXRoute::parse(AtomicFile::read(folder + c.file));
        EXPECT_EQ(parsed.fixes.size(), facts.at("points").get<std::size_t>()) << c.file;
        EXPECT_EQ(parsed.name, std::nullopt) << c.file;
        // Measured over the positions as parsed, before route() drops repeats or closes a loop, so
        // that it can be compared with the stored length.
        double length = 0;
        for (std::size_t i = 1; i < parsed.fixes.size(); ++i)
            length += GPXRoute::distance(parsed.fixes[i - 1].lat, parsed.fixes[i - 1].lon, parsed.fixes[i].lat,
                                         parsed.fixes[i].lon);
        // The other reader measures on a slightly larger sphere.
        const double theirs = facts.at("haversineMeters").get<double>();
        EXPECT_NEAR(length, theirs, theirs * 0.002) << c.file;

        const Route route = GPXRoute::route(parsed.fixes, "gpx-0123456789ab", "Fixture");
        EXPECT_EQ(route.loop, c.loop) << c.file;
        // Wider than the tolerance above, since dropped repeats and an added closing point change
        // the course length.
        EXPECT_NEAR(route.lengthMeters, theirs, theirs * 0.01) << c.file;
        EXPECT_NEAR(route.spacingMeters, 10, 0.05) << c.file;
        // Length divided by spacing gives the number of segments, and there is one point more.
        // Both figures are rounded, so the quotient is brought back to a whole number first.
        EXPECT_EQ(route.points.size(), static_cast<std::size_t>(std::lround(route.lengthMeters / route.spacingMeters)) + 1);
        if (!c.loop) {
            // The averaging at the ends pulls in elevations from up to five points further along,
            // which the 5 m margin allows for.
            EXPECT_NEAR(route.points.front().ele, facts.at("firstElevation").get<double>(), 5) << c.file;
            EXPECT_NEAR(route.points.back().ele, facts.at("lastElevation").get<double>(), 5) << c.file;
            EXPECT_NEAR(route.elevationGainMeters, 200, 10) << c.file;
        }
    }
}

} // namespace
} // namespace tarvik
