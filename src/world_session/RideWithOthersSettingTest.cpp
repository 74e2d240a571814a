/*
 * Covers the ride-with-others switch, the emote names and the lookup of a course's files. The
 * switch runs on an in-memory store, and the emotes need no setup. The file tests write small
 * files to a folder of their own and ask RideCourseFiles about them by course id.
 */
#include "foundation/InMemoryKeyValueStore.h"
#include "world_session/files/RideCourseFiles.h"
#include "world_session/RideEmote.h"
#include "world_session/RideWithOthersSetting.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace tarvik {
namespace {

TEST(RideWithOthersSettingTest, CurrentKeyFirstThenTheOlderOneThenOn)
{
    struct Case {
        std::optional<std::string> current, legacy;
        bool enabled;
    };
    // "yes" is not a Boolean, so the older key's "false" decides. "1" is none either, and with no
    // older value the switch is on.
    const Case cases[] = {
        {std::nullopt, std::nullopt, true},
        {"false", "true", false},
        {std::nullopt, "false", false},
        {"true", "false", true},
        {"yes", "false", false},
        {"1", std::nullopt, true},
    };
    for (const Case& c : cases) {
        InMemoryKeyValueStore store;
        if (c.current)
            store.write(RideWithOthersSetting::key, *c.current);
        if (c.legacy)
            store.write(RideWithOthersSetting::legacyKey, *c.legacy);
        EXPECT_EQ(RideWithOthersSetting {store}.isEnabled(), c.enabled) << c.current.value_or("-") << c.legacy.value_or("-");
    }
}

TEST(RideEmoteTest, WireNamesAreExactAndLabelsAreTheButtons)
{
    for (const RideEmote e : allRideEmotes) {
        RideEmote back;
        // Every emote must survive the way to its wire name and back.
        ASSERT_TRUE(parse(toString(e), &back));
        EXPECT_EQ(back, e);
    }
    RideEmote out;
    EXPECT_FALSE(parse("RideOn", &out));
    // The enumerator's spelling is not the wire name, which is all lower case.
    EXPECT_FALSE(parse("rideOn", &out));
    EXPECT_EQ(label(RideEmote::rideOn), "Ride on!");
    EXPECT_EQ(label(RideEmote::gg), "Good ride");
}

class RideCourseFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One folder per test: CTest runs the tests of this program side by side.
        folder = std::filesystem::path(::testing::TempDir()) / (std::string("course-files-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run may have left, so that a test sees only the files it puts
        // there.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void put(const std::string& name, const std::string& bytes)
    {
        // The temporary stream closes at the end of the statement, so the bytes are written out
        // before a test reads them.
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }
    std::filesystem::path folder;
};

TEST_F(RideCourseFilesTest, PlacesAloneAreNoWorld)
{
    put("x.places", "p");
    // files() and hasFiles() must agree, so both are asked.
    EXPECT_FALSE(RideCourseFiles::files("x", folder));
    EXPECT_FALSE(RideCourseFiles::hasFiles("x", folder));
}

TEST_F(RideCourseFilesTest, ASkylineIsEnough)
{
    put("x.skyline", "sky");
    const auto files = RideCourseFiles::files("x", folder);
    ASSERT_TRUE(files);
    EXPECT_FALSE(files->scenery);
    EXPECT_FALSE(files->farField);
    EXPECT_EQ(files->skyline, (RideCourseFiles::Bytes {'s', 'k', 'y'}));
    EXPECT_TRUE(RideCourseFiles::hasFiles("x", folder));
    // An empty folder path finds nothing, even for an id that has files.
    EXPECT_FALSE(RideCourseFiles::hasFiles("x", {}));
}

TEST_F(RideCourseFilesTest, ACourseIdNeverNamesAnotherFolder)
{
    std::filesystem::create_directories(folder / "inner");
    put("inner/y.scenery", "s");
    // This is the name that id "." would give with ".scenery" added, so refusing that id can't be
    // put down to an absent file.
    put("..scenery", "s");
    // Leaves the folder and comes back to a file that exists, so the id itself has to be what is
    // refused.
    const std::string around = "../" + folder.filename().string() + "/inner/y";
    for (const std::string& id : {std::string("inner/y"), around, std::string("."), std::string(".."), std::string(), std::string("/etc/passwd")}) {
        EXPECT_FALSE(RideCourseFiles::files(id, folder)) << id;
        EXPECT_FALSE(RideCourseFiles::hasFiles(id, folder)) << id;
    }
}

} // namespace
} // namespace tarvik
