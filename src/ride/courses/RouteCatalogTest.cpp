/*
 * Checks the catalogue's list and names, how an id becomes a loaded route, and the data of the
 * courses that ship with the app. Loading tests write small course files into a temporary folder
 * made for each test, while the shipped-data tests read the folder behind TARVIK_RESOURCES_DIR.
 * Rider courses go through the CustomCourses store instead, so tests that save one delete it
 * again. Expected ids stand here as literals in catalogue order, so a change to the catalogue has
 * to be repeated here.
 */
#include "ride/courses/RouteCatalog.h"

#include "foundation/FailureNote.h"
#include "foundation/JsonError.h"
#include "ride/courses/AtomicFile.h"
#include "ride/courses/ClimbDetector.h"
#include "ride/courses/CustomCourses.h"
#include "ride/courses/RouteError.h"
#include "testing/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace tarvik {
namespace {

namespace fs = std::filesystem;

// Set once during static initialisation and then read by all tests of the shipped data.
const fs::path shippedResources = tarvik::testing::testPath("TARVIK_RESOURCES_DIR");

// Builds the smallest course with a usable shape: two level points, so one gap of 10 m equals both
// the spacing and the length. The point fields are distance, latitude, longitude, elevation and
// grade.
Route smallRoute(const std::string& id, const std::string& name)
{
    Route route;
    route.id = id;
    route.name = name;
    route.lengthMeters = 10;
    route.spacingMeters = 10;
    route.points = {{0, 46, 14, 300, 0}, {10, 46.0001, 14, 300, 0}};
    return route;
}

TEST(RouteCatalogTest, TheCatalogueInItsOrder)
{
    const auto courses = RouteCatalog::courses();
    // Fatal on a mismatch, because the lines below index up to courses[6].
    ASSERT_EQ(courses.size(), 7u);
    EXPECT_EQ(RouteCatalog::bundledIDs(),
              (std::vector<std::string> {"ostrel-crit-drovna", "champs-elysees", "central-park", "richmond-park",
                                         "ec-slovenia-2026-mozjanca", "zurich", "mount-lemmon"}));
    // A set, so this checks membership only; the order of the rideable courses is checked where
    // they are loaded.
    EXPECT_EQ(RouteCatalog::rideableIDs(),
              (std::set<std::string, std::less<>> {"ostrel-crit-drovna", "ec-slovenia-2026-mozjanca"}));
    EXPECT_EQ(courses[0], (CourseInfo {"ostrel-crit-drovna", "Criterium in Drovna", "Criterium in Drovna", "Drovna", "Drovna, Slovenia", {}, true, {}}));
    EXPECT_EQ(courses[3].shortName, "Richmond");
    EXPECT_EQ(courses[3].credits,
              (std::vector<std::string> {"© OpenStreetMap contributors",
                                         "© Environment Agency, Open Government Licence v3.0"}));
    EXPECT_EQ(courses[1].credits, (std::vector<std::string> {"© OpenStreetMap contributors", "© IGN RGE ALTI"}));
    // The number is the climb's start in metres; the test of the shipped climbs expects the
    // detected start within 500 m of it.
    EXPECT_EQ(courses[4].climbs, (std::vector<CourseInfo::NamedClimb> {{5850, "Možjanca"}}));
    EXPECT_EQ(courses[6].climbs, (std::vector<CourseInfo::NamedClimb> {{900, "Mount Lemmon"}}));
    EXPECT_EQ(courses[5].subtitle, "Zürich, Switzerland");
    EXPECT_EQ(RouteCatalog::info("zurich")->name, "Zürich");
    // The lookup is case-sensitive: "zurich" is found, "Zurich" is not.
    EXPECT_EQ(RouteCatalog::info("Zurich"), std::nullopt);
    EXPECT_EQ(RouteCatalog::defaultRouteID, std::string("ec-slovenia-2026-mozjanca"));
}

TEST(RouteCatalogTest, NamesAndSubtitlesOfAnyId)
{
    Route own = smallRoute(CustomCourses::newCourseID(), "Ana's hills");
    CustomCourses::save(own);
    // An id that was created but never saved. It still gets the rider-course subtitle, so that
    // text follows from the id's form and not from a stored file.
    const std::string gone = CustomCourses::newCourseID();

    struct Case {
        std::string id;
        std::string name;
        std::string subtitle;
    };
    // Three sources of a name meet here: the catalogue, the store of rider courses, and a
    // fallback. An id that belongs to neither is shown as it stands, with an empty subtitle.
    const Case cases[] = {
        {"zurich", "Zürich", "Zürich, Switzerland"},
        {"ec-slovenia-2026-mozjanca", "Možjanca", "Kranj, Slovenia"},
        {own.id, "Ana's hills", "Your course, from GPX"},
        {gone, "Your course", "Your course, from GPX"},
        {"route-x", "route-x", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RouteCatalog::displayName(c.id), c.name) << c.id;
        EXPECT_EQ(RouteCatalog::subtitle(c.id), c.subtitle) << c.id;
    }
    // Deleted only after the loop, because the row for this id reads its name from the store.
    CustomCourses::deleteCourse(own.id);

    EXPECT_EQ(RouteCatalog::courseName("Možjanca"), "Možjanca");
    EXPECT_EQ(RouteCatalog::courseName("Criterium in Drovna"), "Criterium in Drovna");
    // An id passes through unchanged here, whereas displayName() turns the same id into
    // "Možjanca".
    EXPECT_EQ(RouteCatalog::courseName("ec-slovenia-2026-mozjanca"), "ec-slovenia-2026-mozjanca");
    EXPECT_EQ(RouteCatalog::courseName("mozjanca"), "mozjanca");
    EXPECT_EQ(RouteCatalog::courseName("Ana's hills"), "Ana's hills");
}

// Gives each test a resource folder of its own with an empty Routes folder inside, and removes the
// whole tree afterwards, also when an assertion in the test body failed.
class RouteCatalogFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A new course id serves as the suffix that keeps this test's folder apart from others in
        // the shared temporary directory.
        resources = fs::temp_directory_path() / ("tarvik-resources-" + CustomCourses::newCourseID());
        fs::create_directories(resources / "Routes");
    }
    void TearDown() override { fs::remove_all(resources); }

    fs::path resources;
};

TEST_F(RouteCatalogFilesTest, LoadsFromTheRoutesFolderThenTheTopLevel)
{
    AtomicFile::write(resources / "Routes" / "zurich.json", smallRoute("zurich", "Zürich").encode());
    AtomicFile::write(resources / "central-park.json", smallRoute("central-park", "Central Park").encode());
    // The Routes folder wins over the top level; the file's own id and name are kept.
    AtomicFile::write(resources / "zurich.json", smallRoute("other", "Top").encode());
    // The file name alone selects the course: asking for "mount-lemmon" returns a route whose id
    // is "renamed".
    AtomicFile::write(resources / "Routes" / "mount-lemmon.json", smallRoute("renamed", "Stored name").encode());
    // Readable JSON with only an id, so the file is found but cannot be decoded into a route.
    AtomicFile::write(resources / "Routes" / "ostrel-crit-drovna.json", "{\"id\":\"ostrel-crit-drovna\"}");

    EXPECT_EQ(RouteCatalog::load("zurich", resources).name, "Zürich");
    EXPECT_EQ(RouteCatalog::load("central-park", resources).name, "Central Park");
    EXPECT_EQ(RouteCatalog::load("mount-lemmon", resources).id, "renamed");
    // A damaged file raises JsonError and an absent one RouteError, so callers can tell the two
    // apart.
    EXPECT_THROW(RouteCatalog::load("ostrel-crit-drovna", resources), JsonError);
    // Caught by hand rather than with EXPECT_THROW so that the error's kind and id can be
    // compared; ADD_FAILURE is reached only if load() returns.
    try {
        RouteCatalog::load("richmond-park", resources);
        ADD_FAILURE();
    } catch (const RouteError& error) {
        EXPECT_EQ(error, RouteError::missing("richmond-park"));
    }

    std::vector<std::string> ids;
    for (const Route& route : RouteCatalog::loadAll(resources))
        ids.push_back(route.id);
    // The malformed course is left out; catalogue order is kept.
    EXPECT_EQ(ids, (std::vector<std::string> {"central-park", "zurich", "renamed"}));
    // Neither rideable course is available: the file of one is malformed and the other has none.
    EXPECT_TRUE(RouteCatalog::loadRideable(resources).empty());
    // A folder that does not exist gives an empty list rather than an exception.
    EXPECT_TRUE(RouteCatalog::loadAll(resources / "nothing").empty());
}

TEST_F(RouteCatalogFilesTest, ACatalogueCourseTheBuildDoesNotShipIsNoFailure)
{
    std::vector<std::string> notes;
    // Each line is copied into a string, since a string_view does not own its text.
    FailureNote::setSink([&notes](std::string_view line) { notes.emplace_back(line); });
    AtomicFile::write(resources / "Routes" / "ostrel-crit-drovna.json", smallRoute("ostrel-crit-drovna", "Drovna").encode());
    AtomicFile::write(resources / "Routes" / "mount-lemmon.json", "{\"id\":\"mount-lemmon\"}");

    ASSERT_EQ(RouteCatalog::loadAll(resources).size(), 1u);
    FailureNote::setSink({});
    // Only the shipped course whose file is damaged is noted; the five courses without a file
    // in this build are not.
    ASSERT_EQ(notes.size(), 1u);
    // "The course" opens the text of RouteError, so its absence shows that the note is about the
    // damaged file and not about a missing one.
    EXPECT_EQ(notes.front().find("The course"), std::string::npos) << notes.front();
}

TEST_F(RouteCatalogFilesTest, IdsFromOutsideNeverLeaveTheResourceFolder)
{
    // Lies one level above the folder passed to load() below, so "../secret" names a file that
    // really exists.
    AtomicFile::write(resources / "secret.json", smallRoute("secret", "Secret").encode());
    AtomicFile::write(resources / "Routes" / "my_course-2.json", smallRoute("my_course-2", "Mine").encode());
    // An id outside the catalogue loads too; this one has lower-case letters, an underscore, a
    // hyphen and a digit.
    EXPECT_EQ(RouteCatalog::load("my_course-2", resources).name, "Mine");
    // Covers parent steps, an absolute path, an empty id, a space and a dot. The error has to
    // carry the id exactly as it was passed in.
    for (const char* id : {"../secret", "Routes/../secret", "/etc/passwd", "", "my course", "secret.json"}) {
        try {
            RouteCatalog::load(id, resources / "Routes");
            ADD_FAILURE() << id;
        } catch (const RouteError& error) {
            EXPECT_EQ(error.id(), id);
        }
    }
}

TEST_F(RouteCatalogFilesTest, RiderCoursesLoadFromTheCourseStore)
{
    const Route own = smallRoute(CustomCourses::newCourseID(), "Own");
    CustomCourses::save(own);
    // The resource folder has no file for this id, so an equal route can only have come from the
    // store.
    EXPECT_EQ(RouteCatalog::load(own.id, resources), own);
    CustomCourses::deleteCourse(own.id);
    try {
        RouteCatalog::load(own.id, resources);
        ADD_FAILURE();
    } catch (const RouteError& error) {
        EXPECT_EQ(error, RouteError::missing(own.id));
    }
    EXPECT_THROW(RouteCatalog::load("gpx-../../x", resources), RouteError);
}

// The courses that ship with the app.
TEST(RouteCatalogTest, ShippedCoursesAreWellFormed)
{
    // loadAll() leaves out a course it cannot load, so a damaged shipped file shows up as a gap in
    // the id list compared below.
    const auto routes = RouteCatalog::loadAll(shippedResources);
    std::vector<std::string> ids;
    for (const Route& route : routes)
        ids.push_back(route.id);
    EXPECT_EQ(ids, (std::vector<std::string> {"ostrel-crit-drovna", "ec-slovenia-2026-mozjanca", "mount-lemmon"}));

    for (const Route& route : routes) {
        SCOPED_TRACE(route.id);
        // The name inside the file is held against the catalogue's fileName, not against the name
        // shown to the rider.
        EXPECT_EQ(route.name, RouteCatalog::info(route.id)->fileName);
        const std::size_t n = route.points.size();
        // Stops before the divisions by n - 1, which need at least two points.
        ASSERT_GE(n, 2u);
        // n points enclose n - 1 gaps: 1,000 m with 101 points gives 10 m.
        EXPECT_NEAR(route.spacingMeters, route.lengthMeters / static_cast<double>(n - 1), 0.001);
        EXPECT_NEAR(route.spacingMeters, 10, 0.5);
        double climbing = 0;
        for (std::size_t i = 0; i < n; ++i) {
            EXPECT_NEAR(route.points[i].d, static_cast<double>(i) * route.lengthMeters / static_cast<double>(n - 1), 0.1);
            // Grades are fractions, so the limit is 25 % up or down.
            EXPECT_LE(std::abs(route.points[i].grade), 0.25);
            // Only rises count: elevations 300, 302, 301, 304 give 2 + 3 = 5 m, not the net 4 m.
            if (i > 0)
                climbing += std::max(0.0, route.points[i].ele - route.points[i - 1].ele);
        }
        EXPECT_NEAR(route.elevationGainMeters, climbing, 1);
        // A loop's last point repeats its first, so position and height must match exactly,
        // without a tolerance.
        if (route.loop) {
            EXPECT_EQ(route.points.back().lat, route.points.front().lat);
            EXPECT_EQ(route.points.back().lon, route.points.front().lon);
            EXPECT_EQ(route.points.back().ele, route.points.front().ele);
        }
    }

    std::vector<std::string> rideable;
    for (const Route& route : RouteCatalog::loadRideable(shippedResources))
        rideable.push_back(route.id);
    EXPECT_EQ(rideable, (std::vector<std::string> {"ostrel-crit-drovna", RouteCatalog::defaultRouteID}));
}

// A road's slope does not jump from one point to the next, also where a loop closes on itself:
// a step in height at the seam reads as a steep grade on the start line and on the profile.
TEST(RouteCatalogTest, ShippedCoursesChangeTheirGradeSmoothlyAcrossTheSeam)
{
    for (const Route& route : RouteCatalog::loadAll(shippedResources)) {
        SCOPED_TRACE(route.id);
        const std::size_t n = route.points.size();
        // With three points the neighbours points[1] and points[n - 2] exist and differ from both
        // ends of the loop.
        ASSERT_GE(n, 3u);
        // Neighbouring grades may differ by at most 0.05, for example from 2 % to 7 %.
        for (std::size_t i = 1; i < n; ++i)
            EXPECT_LE(std::abs(route.points[i].grade - route.points[i - 1].grade), 0.05) << "at " << route.points[i].d << " m";
        if (!route.loop)
            continue;
        // Across the seam: the last point is the first again, its neighbour the one before it.
        EXPECT_EQ(route.points.back().grade, route.points.front().grade);
        // Height gained from one point before the seam to one point after it, which is two
        // spacings. With 10 m spacing, a rise of 0.6 m means a grade of 0.6 / 20 = 0.03.
        const double seamRise = route.points[1].ele - route.points[n - 2].ele;
        EXPECT_NEAR(route.points.front().grade, seamRise / (2 * route.spacingMeters), 0.001);
        EXPECT_LE(std::abs(route.points.front().grade - route.points[n - 2].grade), 0.05);
        EXPECT_LE(std::abs(route.points.front().grade - route.points[1].grade), 0.05);
    }
}

TEST(RouteCatalogTest, ShippedCoursesHaveTheirClimbs)
{
    const Route flat = RouteCatalog::load("ostrel-crit-drovna", shippedResources);
    EXPECT_TRUE(flat.loop);
    EXPECT_TRUE(ClimbDetector::climbs(flat).empty());

    const Route hilly = RouteCatalog::load("ec-slovenia-2026-mozjanca", shippedResources);
    EXPECT_TRUE(hilly.loop);
    const auto climbs = ClimbDetector::climbs(hilly);
    // Fatal, because climbs[0] is read next.
    ASSERT_FALSE(climbs.empty());
    EXPECT_EQ(climbs[0].name, "Možjanca");
    EXPECT_EQ(climbs[0].title(), "Možjanca");
    // Detection works on the elevation data, so any start from 5,350 to 6,350 m is accepted.
    EXPECT_NEAR(climbs[0].startMeters, 5850, 500);

    const Route climb = RouteCatalog::load("mount-lemmon", shippedResources);
    EXPECT_FALSE(climb.loop);
    const auto lemmon = ClimbDetector::climbs(climb);
    ASSERT_EQ(lemmon.size(), 1u);
    EXPECT_EQ(lemmon[0].name, "Mount Lemmon");
    // Compares enumerator values: category one passes, and so does any enumerator ordered after
    // it.
    EXPECT_GE(lemmon[0].category, ClimbCategory::one);
}

} // namespace
} // namespace tarvik
