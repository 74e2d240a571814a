/*
 * Loads courses and rider assets from small made-up files and buffers, and checks which input
 * gives null, which throws VelmoraWorldLoadError and which gives an object. The fixture gives a
 * test an empty folder, put() writes files into it, and fromDirectory() reads them back by course
 * id, the file name without its extension. The last test reads the course files under resources
 * instead, found through TARVIK_TESTDATA_DIR.
 */
#include "VelmoraWorldCourse.h"
#include "VelmoraWorldRiderAsset.h"
#include "world_session/files/RideCourseFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace tarvik {
namespace {

namespace fs = std::filesystem;

class VelmoraWorldCourseFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::path(::testing::TempDir()) /
                 ("course-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Nothing is removed after a test, so files left by an earlier run go here, before the
        // folder is made again.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void put(const std::string& name, const std::string& bytes)
    {
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }
    fs::path folder;
};

TEST_F(VelmoraWorldCourseFiles, PlacesAloneIsNoCourse)
{
    put("hill.places", "VWPLAC01");
    EXPECT_EQ(VelmoraWorldCourse::fromDirectory(folder, "hill"), nullptr);
    EXPECT_EQ(VelmoraWorldCourse::fromDirectory(folder, "missing"), nullptr);
}

// The smallest scenery file: no metadata, an empty raster, no buildings and no trees.
std::string emptyScenery()
{
    std::string f = "VWSCEN01";
    // Appends the value's raw bytes, so the argument's type sets the field's width: 0u takes 4
    // bytes, 46.0 takes 8. With the 8-byte tag the file comes to 72 bytes.
    auto put = [&f](const auto& v) { f.append(reinterpret_cast<const char*>(&v), sizeof v); };
    put(uint32_t(0));
    put(46.0);
    put(14.0);
    for (float v : {0.f, 0.f, 1.f})
        put(v);
    for (uint32_t v : {0u, 0u, 1u})
        put(v);
    put(0.f);
    put(1.f);
    for (uint32_t v : {0u, 0u, 0u})
        put(v);
    return f;
}

TEST_F(VelmoraWorldCourseFiles, ADamagedFileNamesItselfFirst)
{
    // The scenery is well formed, so the error has to come from the far field.
    put("hill.scenery", emptyScenery());
    put("hill.farfield", "not a far field at all");
    try {
        VelmoraWorldCourse::fromDirectory(folder, "hill");
        FAIL() << "no error";
    } catch (const VelmoraWorldLoadError& e) {
        EXPECT_EQ(e.message().rfind("far field: ", 0), 0u) << e.message();
    }
    // The literal is split because a hex escape takes all hex digits after it, and the 7 would be
    // one. The zero byte is added apart from the five counted ones.
    put("bad.skyline", std::string("\xFD"
                                   "7zXZ",
                                   5) +
                           std::string(1, '\0') + "garbage");
    try {
        VelmoraWorldCourse::fromDirectory(folder, "bad");
        FAIL() << "no error";
    } catch (const VelmoraWorldLoadError& e) {
        EXPECT_EQ(e.message().rfind("skyline: malformed skyline file", 0), 0u) << e.message();
    }
}

TEST_F(VelmoraWorldCourseFiles, IdsThatAreNotPlainFileNamesReadNothing)
{
    // put() makes no folders, so inner has to exist first.
    fs::create_directories(folder / "inner");
    put("inner/x.scenery", "VWSCEN04");
    put(".hidden.scenery", "VWSCEN04");
    for (const char* id : {"", "..", "inner/x", "../x", ".hidden", "a\\b", "x y", "ü"})
        EXPECT_FALSE(RideCourseFiles::isPlainName(id)) << id;
    // Both files exist, so null here comes from the id and not from a missing file.
    EXPECT_EQ(VelmoraWorldCourse::fromDirectory(folder, "inner/x"), nullptr);
    EXPECT_EQ(VelmoraWorldCourse::fromDirectory(folder, ".hidden"), nullptr);
    EXPECT_TRUE(RideCourseFiles::isPlainName("alpine-loop_2.v1"));
    EXPECT_TRUE(RideCourseFiles::isPlainName(std::string(128, 'a')));
    EXPECT_FALSE(RideCourseFiles::isPlainName(std::string(129, 'a')));
}

TEST_F(VelmoraWorldCourseFiles, NoFilesGiveAnEmptyCourse)
{
    // Unlike fromDirectory(), which gives null when it finds no course, absent parts here still
    // make an object.
    auto course = VelmoraWorldCourse::fromFiles(std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    ASSERT_NE(course, nullptr);
    EXPECT_NE(course->pointer(), nullptr);
    // Two courses from the same bytes are two objects.
    EXPECT_NE(course, VelmoraWorldCourse::fromFiles(std::nullopt, std::nullopt, std::nullopt, std::nullopt));
}

TEST(VelmoraWorldRiderAsset, SizeLimitsAndForeignBytes)
{
    auto message = [](const std::vector<uint8_t>& bytes) {
        try {
            VelmoraWorldRiderAsset::fromData(bytes);
            return std::string("<none>");
        } catch (const VelmoraWorldLoadError& e) {
            return e.message();
        }
    };
    EXPECT_EQ(message({}), "invalid rider asset buffer size");
    EXPECT_EQ(message(std::vector<uint8_t>(1584549, 0)), "invalid rider asset buffer size");
    // 1584548 bytes is the largest size let through to the content check; one more is refused for
    // its size alone.
    EXPECT_EQ(message(std::vector<uint8_t>(1584548, 0)).rfind("invalid rider asset: ", 0), 0u);
    EXPECT_EQ(message(std::vector<uint8_t>(64, 'x')).rfind("invalid rider asset: ", 0), 0u);
}

} // namespace
} // namespace tarvik

namespace tarvik {
namespace {

TEST(VelmoraWorldShippedCourses, EveryShippedCourseReads)
{
    const char* testdata = std::getenv("TARVIK_TESTDATA_DIR");
    ASSERT_TRUE(testdata);
    const auto folder = std::filesystem::path(testdata) / ".." / "resources" / "Courses";
    int read = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // A course with several files is loaded once per file, so read counts directory entries,
        // not courses.
        const std::string id = entry.path().stem().string();
        auto course = VelmoraWorldCourse::fromDirectory(folder, id);
        EXPECT_NE(course, nullptr) << id;
        ++read;
    }
    // Keeps an empty folder from passing, since the loop would then check nothing.
    EXPECT_GE(read, 3);
}

} // namespace
} // namespace tarvik
