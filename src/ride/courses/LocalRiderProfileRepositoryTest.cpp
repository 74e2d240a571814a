/*
 * Checks how rider settings stored as text become limited values, using a scripted store that can
 * be told which keys fail. The tests seed texts through the fixture's repository(), read them
 * through the returned repository, and then mark a key as failing to see whether the error is
 * thrown or turned into a default. Support-log lines are collected along the way, which tells a
 * silent default from a logged one. The chosen-course test also saves a real rider course, because
 * that choice depends on a course file and not on the store alone.
 */
#include "ride/courses/LocalRiderProfileRepository.h"

#include "foundation/Error.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "ride/courses/CustomCourses.h"
#include "ride/courses/Route.h"
#include "training/TrainingLog.h"
#include "testing/ScriptedKeyValueStore.h"

#include <gtest/gtest.h>

#include <set>

namespace tarvik {
namespace {

// `store` is the one made by the latest repository() call, so a failure must be scripted after
// that call and reaches the repository it returned. `lines` is not cleared between calls within a
// test.
class LocalRiderProfileRepositoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TrainingLog::setSink([this](const std::string& line) { lines.push_back(line); });
    }
    // The sink holds `this`, so it has to be replaced before the fixture is destroyed.
    void TearDown() override { TrainingLog::setSink({}); }

    LocalRiderProfileRepository repository(std::map<std::string, std::string, std::less<>> values = {})
    {
        store = std::make_shared<ScriptedKeyValueStore>();
        store->readFailure = "disk gone";
        // Seeds go straight into the inner values, so the scripted failures play no part in the
        // setup.
        for (const auto& [key, value] : values)
            store->values.write(key, value);
        return {store};
    }

    std::shared_ptr<ScriptedKeyValueStore> store;
    std::vector<std::string> lines;
};

TEST_F(LocalRiderProfileRepositoryTest, WeightWithDefaultAndLimits)
{
    struct Case {
        std::optional<std::string> stored;
        double weight;
    };
    // Numbers outside the limits move to the nearest one (20 gives 35, 300 gives 250), but "inf"
    // gives the default 75 and not the upper limit. The whole text must parse: a blank on either
    // side or a decimal comma gives 75, while an exponent or a leading plus is accepted.
    const Case cases[] = {
        {std::nullopt, 75},
        {"80.5", 80.5},
        {"20", 35},
        {"300", 250},
        {"heavy", 75},
        {"", 75},
        {" 80", 75},
        {"80 ", 75},
        {"inf", 75},
        {"nan", 75},
        {"1e2", 100},
        {"+70", 70},
        {"80,5", 75},
    };
    for (const Case& c : cases) {
        std::map<std::string, std::string, std::less<>> values;
        // An absent key and an empty text are separate cases, so nothing is written for nullopt.
        if (c.stored)
            values.emplace(LocalRiderProfileRepository::riderWeightKey, *c.stored);
        EXPECT_EQ(repository(values).weightKGOrDefault(), c.weight) << c.stored.value_or("(absent)");
    }
    // Absent and unparsable values must leave no log line; only the failing read below adds one.
    EXPECT_TRUE(lines.empty());
    auto failing = repository({{"velmora.riderWeightKG", "90"}});
    store->failingReads.insert("velmora.riderWeightKG");
    EXPECT_EQ(failing.weightKGOrDefault(), 75);
    EXPECT_EQ(lines, (std::vector<std::string> {"read rider weight failed: disk gone"}));
}

TEST_F(LocalRiderProfileRepositoryTest, ShiftDifficultyWithDefaultAndLimits)
{
    struct Case {
        std::optional<std::string> stored;
        double factor;
    };
    const Case cases[] = {{std::nullopt, 1.0}, {"2", 1.5}, {"0.1", 0.5}, {"nan", 1.0}, {"1.25", 1.25}, {"x", 1.0}};
    for (const Case& c : cases) {
        std::map<std::string, std::string, std::less<>> values;
        if (c.stored)
            values.emplace(LocalRiderProfileRepository::shiftDifficultyKey, *c.stored);
        EXPECT_EQ(repository(values).shiftDifficulty(), c.factor) << c.stored.value_or("(absent)");
    }
    auto failing = repository();
    store->failingReads.insert("velmora.shiftDifficulty");
    EXPECT_THROW(failing.shiftDifficulty(), MessageError);
    EXPECT_EQ(failing.shiftDifficultyOrDefault(), 1.0);
    // Exactly one line is expected after two failing reads: the throwing reader leaves the logging
    // to the OrDefault one.
    EXPECT_EQ(lines, (std::vector<std::string> {"read shift difficulty failed: disk gone"}));
}

TEST_F(LocalRiderProfileRepositoryTest, HillFeelIsReadThroughItsLimits)
{
    EXPECT_EQ(repository().hillFeel(), HillFeel(1.0, 0.5, 0.2));
    // Each value hits a limit: climbs 2 becomes 1.5, descents -1 becomes 0 and steepest 0.5
    // becomes 0.2. The next case meets the lower limit of steepest, where 0.05 becomes 0.08.
    EXPECT_EQ(repository({{"velmora.hills.climbs", "2"}, {"velmora.hills.descents", "-1"}, {"velmora.hills.steepest", "0.5"}})
                  .hillFeel(),
              HillFeel(1.5, 0, 0.2));
    const HillFeel capped = repository({{"velmora.hills.steepest", "0.05"}}).hillFeel();
    EXPECT_EQ(capped.climbCap, 0.08);
    EXPECT_EQ(capped.climbScale, 1.0);
    EXPECT_EQ(repository({{"velmora.hills.descents", "much"}, {"velmora.hills.climbs", "0.75"}}).hillFeel(),
              HillFeel(0.75, 0.5, 0.2));

    auto failing = repository({{"velmora.hills.climbs", "0.6"}});
    store->failingReads.insert("velmora.hills.descents");
    EXPECT_THROW(failing.hillFeel(), MessageError);
    // The climbs value 0.6 reads well, yet it is dropped too: one failing key gives the whole
    // default feel, not a mix of stored and default parts.
    EXPECT_EQ(failing.hillFeelOrDefault(), HillFeel());
    EXPECT_EQ(lines, (std::vector<std::string> {"read hill feel failed: disk gone"}));
}

TEST_F(LocalRiderProfileRepositoryTest, SavedHillFeelReadsBackTheSame)
{
    auto settings = repository();
    // The sum 0.1 + 0.2 is not the double nearest to 0.3, so it needs all 17 digits to read back
    // equal. A writer that rounds to fewer digits would fail here.
    const HillFeel feel(0.7, 0.1 + 0.2, 0.13);
    settings.saveHillFeel(feel);
    EXPECT_EQ(store->values.read("velmora.hills.climbs"), "0.7");
    EXPECT_EQ(store->values.read("velmora.hills.descents"), "0.30000000000000004");
    EXPECT_EQ(store->values.read("velmora.hills.steepest"), "0.13");
    EXPECT_EQ(settings.hillFeel(), feel);

    // The first failing write ends the save; the keys before it stay written.
    auto partly = repository();
    store->failingWrites.insert("velmora.hills.descents");
    EXPECT_THROW(partly.saveHillFeel(HillFeel(1.2, 0.2, 0.1)), MessageError);
    EXPECT_EQ(store->values.read("velmora.hills.climbs"), "1.2");
    EXPECT_EQ(store->values.read("velmora.hills.descents"), std::nullopt);
    EXPECT_EQ(store->values.read("velmora.hills.steepest"), std::nullopt);
}

TEST_F(LocalRiderProfileRepositoryTest, TheChosenCourseMustExist)
{
    Route own;
    own.id = CustomCourses::newCourseID();
    own.name = "Own";
    CustomCourses::save(own);
    // This id has the form of a rider course but is never saved, so no file stands behind it.
    const std::string deleted = CustomCourses::newCourseID();

    struct Case {
        std::optional<std::string> stored;
        std::string id;
    };
    // The "gpx-" prefix alone is not enough: the unsaved id and the one with path separators both
    // fall back to the default. `own` has no points, which Route::fromJson would refuse, so its
    // acceptance rests on the file existing and not on its content.
    const Case cases[] = {
        {std::nullopt, "ec-slovenia-2026-mozjanca"},
        {"ostrel-crit-drovna", "ostrel-crit-drovna"},
        {"zurich", "ec-slovenia-2026-mozjanca"}, // in the catalogue but not rideable
        {own.id, own.id},
        {deleted, "ec-slovenia-2026-mozjanca"},
        {"gpx-../../etc", "ec-slovenia-2026-mozjanca"},
        {"", "ec-slovenia-2026-mozjanca"},
    };
    for (const Case& c : cases) {
        std::map<std::string, std::string, std::less<>> values;
        if (c.stored)
            values.emplace(LocalRiderProfileRepository::rideRouteIDKey, *c.stored);
        EXPECT_EQ(repository(values).routeIDOrDefault(), c.id) << c.stored.value_or("(absent)");
    }
    EXPECT_TRUE(lines.empty());
    auto failing = repository();
    store->failingReads.insert("velmora.rideRouteID");
    EXPECT_EQ(failing.routeIDOrDefault(), "ec-slovenia-2026-mozjanca");
    EXPECT_EQ(lines, (std::vector<std::string> {"read route failed: disk gone"}));
    // The saved course lives outside the scripted store and would outlast the test. The EXPECT
    // checks above do not end the test when they fail, so this line is still reached.
    CustomCourses::deleteCourse(own.id);
}

TEST_F(LocalRiderProfileRepositoryTest, OwnCourseIdsInStoredOrder)
{
    EXPECT_TRUE(repository().customCourseIDs().empty());
    EXPECT_TRUE(repository({{"velmora.customCourseIDs", ""}}).customCourseIDs().empty());
    // The double comma and the trailing one yield empty parts, which are dropped along with
    // "route-x". The reversed pair below shows that the ids are not sorted.
    EXPECT_EQ(repository({{"velmora.customCourseIDs", "gpx-a,,route-x,gpx-b,"}}).customCourseIDs(),
              (std::vector<std::string> {"gpx-a", "gpx-b"}));
    EXPECT_EQ(repository({{"velmora.customCourseIDs", "gpx-b,gpx-a"}}).customCourseIDs(),
              (std::vector<std::string> {"gpx-b", "gpx-a"}));
    auto failing = repository();
    store->failingReads.insert("velmora.customCourseIDs");
    EXPECT_THROW(failing.customCourseIDs(), MessageError);
}

} // namespace
} // namespace tarvik
