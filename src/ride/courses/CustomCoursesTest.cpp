#include "ride/courses/CustomCourses.h"

#include "foundation/Error.h"
#include "ride/courses/AtomicFile.h"
#include "ride/courses/GPXRoute.h"
#include "ride/courses/RouteError.h"
#include "testing/MissingTool.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tarvik {
namespace {

namespace fs = std::filesystem;

// The course folder of these tests must never be the rider's own, whatever environment the test
// runner hands over; set before any test asks for the folder, which is fixed on first use.
const fs::path dataHome = [] {
    const fs::path home = fs::temp_directory_path() / ("tarvik-ride-courses-tests-" + std::to_string(::getpid()));
    ::setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(fs::temp_directory_path() / ("tarvik-ride-courses-tests-" + std::to_string(::getpid())), ec);
    });
    return home / "data";
}();

// The least course a course file may hold: two points over a positive length.
Route courseNamed(const std::string& id, const std::string& name)
{
    Route route;
    route.id = id;
    route.name = name;
    route.lengthMeters = 10;
    route.spacingMeters = 10;
    route.points = {{0, 46, 14, 300, 0}, {10, 46.0001, 14, 300, 0}};
    return route;
}

class CustomCoursesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("tarvik-courses-" + CustomCourses::newCourseID());
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::permissions(folder, fs::perms::owner_all, ec);
        fs::remove_all(folder, ec);
    }

    static std::string gpxText(const std::string& nameElements, double meters = 1200)
    {
        std::string points;
        for (double d = 0; d <= meters; d += 100)
            points += "<trkpt lat=\"" + std::to_string(d / 111195.0) + "\" lon=\"0\"><ele>" + std::to_string(100 + d / 100) +
                      "</ele></trkpt>";
        return "<gpx>" + nameElements + "<trk><trkseg>" + points + "</trkseg></trk></gpx>";
    }

    std::vector<fs::path> files() const
    {
        std::vector<fs::path> result;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec))
            result.push_back(entry.path().filename());
        return result;
    }

    fs::path folder;
};

TEST_F(CustomCoursesTest, OnlyRiderCourseIdsHaveALocation)
{
    EXPECT_EQ(CustomCourses::url("gpx-ab12", folder), folder / "gpx-ab12.json");
    EXPECT_EQ(CustomCourses::url("gpx-3f2504e04f89", folder), folder / "gpx-3f2504e04f89.json");
    EXPECT_EQ(CustomCourses::url("gpx-Åland-7", folder), folder / "gpx-Åland-7.json");
    EXPECT_EQ(CustomCourses::url("gpx-٣٤", folder), folder / "gpx-٣٤.json"); // Arabic-Indic digits
    for (const char* id : {"zurich", "gpx-a/b", "gpx-../x", "gpx-a.b", "gpx-a b", "gpx-a_b", "GPX-ab", "gpx-\xff",
                           "gpx-ab\n", "/gpx-ab", "gpx-a\\b"})
        EXPECT_EQ(CustomCourses::url(id, folder), std::nullopt) << id;
    EXPECT_EQ(CustomCourses::url("gpx-ab12", std::nullopt), std::nullopt);

    // The app-wide folder lives in the data home.
    EXPECT_EQ(CustomCourses::directory(), dataHome / "tarvik" / "Courses");
    EXPECT_EQ(CustomCourses::url("gpx-ab12"), dataHome / "tarvik" / "Courses" / "gpx-ab12.json");
}

TEST_F(CustomCoursesTest, NewIdsAreTwelveLowerCaseHexDigits)
{
    const std::regex form("gpx-[0-9a-f]{12}");
    const std::string a = CustomCourses::newCourseID();
    const std::string b = CustomCourses::newCourseID();
    EXPECT_TRUE(std::regex_match(a, form)) << a;
    EXPECT_NE(a, b);
}

TEST_F(CustomCoursesTest, ImportNamesTheCourseAndStoresIt)
{
    struct Case {
        std::string names;
        const char* fileName;
        const char* courseName;
    };
    const Case cases[] = {
        {"", "Ride.gpx", "Ride"},
        {"", "", "My course"},
        {"", ".gpx", ".gpx"},
        {"", "archive.tar.gpx", "archive.tar"},
        {"<metadata><name>Lakeside</name></metadata>", "Ride.gpx", "Lakeside"},
        {"<trk><name> Col </name></trk>", "Ride.gpx", "Col"},
    };
    for (const Case& c : cases) {
        const Route route = CustomCourses::importGPX(gpxText(c.names), c.fileName, folder);
        EXPECT_EQ(route.name, c.courseName) << c.fileName;
        EXPECT_TRUE(CustomCourses::isCourseID(route.id));
        const auto file = CustomCourses::url(route.id, folder);
        ASSERT_TRUE(file);
        EXPECT_EQ(Route::decode(AtomicFile::read(*file)), route);
        EXPECT_EQ(CustomCourses::name(route.id, folder), c.courseName);
    }
    // Two imports of one file are two courses.
    const Route first = CustomCourses::importGPX(gpxText(""), "Same.gpx", folder);
    const Route second = CustomCourses::importGPX(gpxText(""), "Same.gpx", folder);
    EXPECT_NE(first.id, second.id);
    EXPECT_TRUE(fs::exists(folder / (first.id + ".json")));
    EXPECT_TRUE(fs::exists(folder / (second.id + ".json")));
    // No temporary file stays behind.
    EXPECT_EQ(files().size(), std::size(cases) + 2);
}

TEST_F(CustomCoursesTest, ARefusedImportStoresNothing)
{
    try {
        CustomCourses::importGPX(gpxText("", 400), "Short.gpx", folder);
        ADD_FAILURE();
    } catch (const GPXRoute::Problem& problem) {
        EXPECT_EQ(problem.kind(), GPXRoute::Problem::Kind::tooShort);
    }
    EXPECT_THROW(CustomCourses::importGPX("not xml", "Bad.gpx", folder), GPXRoute::Problem);
    EXPECT_TRUE(files().empty());
    // Without a folder the new course has nowhere to go.
    try {
        CustomCourses::importGPX(gpxText(""), "Ride.gpx", std::nullopt);
        ADD_FAILURE();
    } catch (const RouteError& error) {
        EXPECT_EQ(error.kind(), RouteError::Kind::missing);
        EXPECT_TRUE(CustomCourses::isCourseID(error.id()));
    }
}

TEST_F(CustomCoursesTest, SaveRefusesIdsOutsideTheStore)
{
    Route route;
    route.id = "gpx-../../evil";
    route.name = "Evil";
    EXPECT_THROW(CustomCourses::save(route, folder), RouteError);
    route.id = "zurich";
    EXPECT_THROW(CustomCourses::save(route, folder), RouteError);
    EXPECT_FALSE(fs::exists(folder));
}

TEST_F(CustomCoursesTest, SaveReplacesTheFileAndFailsCleanly)
{
    Route route = courseNamed("gpx-aaaaaaaaaaa1", "First");
    CustomCourses::save(route, folder);
    route.name = "Second";
    CustomCourses::save(route, folder);
    EXPECT_EQ(Route::decode(AtomicFile::read(folder / "gpx-aaaaaaaaaaa1.json")).name, "Second");
    EXPECT_EQ(files().size(), 1u);

    // A folder that cannot be written: the old file stays whole and no part is left.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    route.name = "Third";
    if (::geteuid() != 0) { // the superuser writes anyway
        EXPECT_THROW(CustomCourses::save(route, folder), MessageError);
        EXPECT_EQ(Route::decode(AtomicFile::read(folder / "gpx-aaaaaaaaaaa1.json")).name, "Second");
        EXPECT_EQ(files().size(), 1u);
    }
    fs::permissions(folder, fs::perms::owner_all);

    // A file where the folder should be.
    const fs::path blocked = folder / "blocked";
    AtomicFile::write(blocked, "x");
    EXPECT_THROW(CustomCourses::save(route, blocked / "Courses"), MessageError);
}

TEST_F(CustomCoursesTest, NamesComeFromTheCacheOrTheFile)
{
    Route route = courseNamed("gpx-bbbbbbbbbbb2", "Cached");
    CustomCourses::save(route, folder);
    // Served from the cache even after the file went away behind the store's back.
    fs::remove(folder / "gpx-bbbbbbbbbbb2.json");
    EXPECT_EQ(CustomCourses::name("gpx-bbbbbbbbbbb2", folder), "Cached");
    // Deleting an id whose file is missing does nothing, and the cached name stays.
    EXPECT_NO_THROW(CustomCourses::deleteCourse("gpx-bbbbbbbbbbb2", folder));
    EXPECT_EQ(CustomCourses::name("gpx-bbbbbbbbbbb2", folder), "Cached");

    // A file written by someone else is read once and then cached.
    Route other = courseNamed("gpx-ccccccccccc3", "From disk");
    fs::create_directories(folder);
    AtomicFile::write(folder / "gpx-ccccccccccc3.json", other.encode());
    EXPECT_EQ(CustomCourses::name("gpx-ccccccccccc3", folder), "From disk");
    CustomCourses::deleteCourse("gpx-ccccccccccc3", folder);
    EXPECT_FALSE(fs::exists(folder / "gpx-ccccccccccc3.json"));
    EXPECT_EQ(CustomCourses::name("gpx-ccccccccccc3", folder), std::nullopt);

    // Files that do not decode and ids without a location have no name.
    AtomicFile::write(folder / "gpx-ddddddddddd4.json", "{\"id\":");
    EXPECT_EQ(CustomCourses::name("gpx-ddddddddddd4", folder), std::nullopt);
    EXPECT_EQ(CustomCourses::name("gpx-eeeeeeeeeee5", folder), std::nullopt);
    EXPECT_EQ(CustomCourses::name("zurich", folder), std::nullopt);
    EXPECT_NO_THROW(CustomCourses::deleteCourse("gpx-../x", folder));
}

// What a child that deletes from a read-only file system found.
enum ReadOnlyDeletion { throwsAndKeepsTheName = 0,
                        deleted = 1,
                        otherError = 2,
                        nameLost = 3,
                        noMount = 4 };

// The superuser ignores permission bits, so there the folder is made read-only for real: a child
// process binds it read-only in a private mount namespace and tries the deletion there.
ReadOnlyDeletion deleteFromReadOnlyMount(const std::string& id, const fs::path& folder)
{
    const pid_t child = ::fork();
    if (child == 0) {
        int result = noMount;
        if (::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 && ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0 && ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0) {
            try {
                CustomCourses::deleteCourse(id, folder);
                result = deleted;
            } catch (const MessageError&) {
                result = CustomCourses::name(id, folder) == "Kept" ? throwsAndKeepsTheName : nameLost;
            } catch (...) {
                // reported: any other failure is the outcome the case tells apart.
                result = otherError;
            }
        }
        ::_exit(result);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return noMount;
    return static_cast<ReadOnlyDeletion>(WEXITSTATUS(status));
}

TEST_F(CustomCoursesTest, AFailedDeletionKeepsTheName)
{
    Route route = courseNamed("gpx-fffffffffff6", "Kept");
    CustomCourses::save(route, folder);
    if (::geteuid() == 0) {
        const ReadOnlyDeletion outcome = deleteFromReadOnlyMount(route.id, folder);
        if (outcome == noMount)
            TARVIK_SKIP_WITHOUT_TOOL("no private mount namespace for a read-only bind mount");
        EXPECT_EQ(outcome, throwsAndKeepsTheName);
    } else {
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_THROW(CustomCourses::deleteCourse(route.id, folder), MessageError);
        fs::permissions(folder, fs::perms::owner_all);
    }
    EXPECT_EQ(CustomCourses::name(route.id, folder), "Kept");
}

} // namespace
} // namespace tarvik
