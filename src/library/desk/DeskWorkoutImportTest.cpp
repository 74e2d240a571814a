/*
 * Tests importing and deleting against real files in a temporary folder and repositories over
 * in-memory stores. The import tests feed a DeskImportChoice to DeskWorkoutImport and then look at
 * both the outcome and what the repository holds. The delete tests plan a workout on several days
 * and count the plans left. Time comes from a manual clock, so `now` moves only when a test
 * advances it.
 */
#include "library/desk/DeskWorkoutDelete.h"
#include "library/desk/DeskWorkoutImport.h"

#include "foundation/InMemoryKeyValueStore.h"
#include "testing/ManualScheduler.h"
#include "foundation/qt/testing/TestApplication.h"
#include "library/LocalUserWorkoutsRepository.h"
#include "testing/ScriptedKeyValueStore.h"
#include "training/WorkoutFileImport.h"
#include "training/ZWOCodec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>

namespace tarvik {
namespace {

constexpr double day = 86400.0;

class DeskWorkoutImportTest : public ::testing::Test {
protected:
    // The folder carries the running test's name, so tests do not share files. It is removed first
    // because a run that was cut short may have left it behind, with a pipe in it that mkfifo
    // would refuse to create again.
    void SetUp() override
    {
        testApplication();
        folder = std::filesystem::path(::testing::TempDir()) /
                 (std::string("desk-import-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path file(const std::string& name, const std::string& content)
    {
        const auto path = folder / name;
        // The stream is a temporary that closes at the end of this statement, so the content is on
        // disk before the path is returned. Binary mode keeps the bytes as given.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    // Makes a named pipe. A plain open for reading blocks until something opens the other end for
    // writing, and nothing here does, so an importer that opened it that way would hang the test.
    std::filesystem::path pipe(const std::string& name)
    {
        const auto path = folder / name;
        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
        return path;
    }

    // A valid file with a single ten-minute step at 0.7 of FTP. Its power is a fraction, not
    // watts, which is what keeps the note away.
    static std::string zwo(const std::string& name)
    {
        Workout workout;
        workout.name = name;
        workout.blocks = {WorkoutBlock::steady(600, 0.7)};
        return ZWOCodec::encode(workout);
    }

    std::filesystem::path folder;
    std::shared_ptr<ManualScheduler> clock = std::make_shared<ManualScheduler>();
    std::shared_ptr<InMemoryKeyValueStore> store = std::make_shared<InMemoryKeyValueStore>();
    // Declared after `store` and `clock` because members are initialised in that order and this
    // one uses both.
    LocalImportedWorkoutsRepository imported {store, clock};
};

TEST_F(DeskWorkoutImportTest, EachFailureEndsAsOneErrorText)
{
    struct Case {
        const char* name;
        DeskImportChoice choice;
        std::string error;
    };
    // The files and the pipe are created while this array is being filled, so they exist before
    // the first import runs. An empty `error` means that only the "Import failed: " prefix is
    // checked. The large file is one byte over the limit, the smallest size that must be refused.
    const Case cases[] = {
        {"chooser failed", {std::nullopt, std::string("The chooser closed")}, "Import failed: The chooser closed"},
        {"no file", {}, "Import failed: The workout could not be imported: no file was selected"},
        {"text file", {file("notes.txt", "hello"), std::nullopt}, "Import failed: The workout could not be imported: only .zwo, .erg, .mrc and .fit files are supported"},
        {"missing file", {folder / "gone.zwo", std::nullopt}, ""},
        // A pipe named like a workout (a file opened with the app may be anything) is refused
        // without waiting for a writer.
        {"pipe", {pipe("waiting.zwo"), std::nullopt}, "Import failed: The workout could not be imported: the selected item is not a regular file"},
        {"too large", {file("huge.erg", std::string(WorkoutFileImport::maximumFileBytes + 1, ' ')), std::nullopt}, "Import failed: Workout file is too large."},
        {"broken workout", {file("broken.zwo", "<workout_file><nope"), std::nullopt}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DeskWorkoutImport outcome(c.choice, imported, 250, clock->now());
        EXPECT_FALSE(outcome.workout);
        EXPECT_FALSE(outcome.note);
        ASSERT_TRUE(outcome.error);
        if (!c.error.empty())
            EXPECT_EQ(*outcome.error, c.error);
        else
            EXPECT_TRUE(outcome.error->starts_with("Import failed: ")) << *outcome.error;
    }
    // The cases share one repository, so this single check shows that none of them stored a
    // workout.
    EXPECT_TRUE(imported.load().empty());
}

TEST_F(DeskWorkoutImportTest, TheSameFileTwiceGivesTwoWorkouts)
{
    const auto path = file("Sweet Spot.zwo", zwo("Sweet Spot"));
    const DeskWorkoutImport first({path, std::nullopt}, imported, 250, clock->now());
    // One microsecond is enough to give the second import a later `now`. The two must get
    // different ids even though name and content are the same.
    clock->advance(0.000001);
    const DeskWorkoutImport second({path, std::nullopt}, imported, 250, clock->now());
    ASSERT_TRUE(first.workout);
    ASSERT_TRUE(second.workout);
    EXPECT_FALSE(first.error);
    EXPECT_FALSE(first.note); // FTP fractions need no note
    EXPECT_NE(first.workout->id, second.workout->id);
    EXPECT_TRUE(first.workout->id.starts_with("imported:"));
    EXPECT_EQ(imported.load().size(), 2u);
}

TEST_F(DeskWorkoutImportTest, WattsFilesNoteTheFTPTheyWereConvertedAt)
{
    // The steps are in watts, 100 at the start and 200 at minute ten, so they need an FTP to
    // become fractions. At 250 W they are 0.4 and 0.8.
    const auto path = file("Watts.erg", "[COURSE DATA]\n0 100\n10 200\n");
    const DeskWorkoutImport outcome({path, std::nullopt}, imported, 250, clock->now());
    ASSERT_TRUE(outcome.workout) << outcome.error.value_or("");
    ASSERT_TRUE(outcome.note);
    EXPECT_NE(outcome.note->find("250 W."), std::string::npos) << *outcome.note;
}

TEST_F(DeskWorkoutImportTest, DeleteRemovesTheWorkoutAndItsComingPlans)
{
    LocalUserWorkoutsRepository created {store, clock};
    ScheduledWorkoutsRepository scheduled {store, clock};
    const Calendar calendar = Calendar::fixed(0);
    Workout workout;
    workout.name = "Mine";
    workout.blocks = {WorkoutBlock::steady(600, 0.7)};
    clock->advance(100 * day);
    const std::string id = created.save(workout, std::nullopt, WorkoutVisibility::private_, std::nullopt, clock->now());
    // Taken from the repository rather than built here, so it carries the id under which it was
    // saved.
    const CatalogWorkout item = created.load().front();
    const Date now = clock->now();
    // Three plans: yesterday, today and a week ahead. Deleting as of `now` must take the last two,
    // which leaves one.
    scheduled.schedule(item, Date(now.secondsSinceReferenceDate() - day), calendar);
    scheduled.schedule(item, now, calendar);
    scheduled.schedule(item, Date(now.secondsSinceReferenceDate() + 7 * day), calendar);

    EXPECT_EQ(DeskWorkoutDelete::remove(item, created, scheduled, now, calendar), std::nullopt);
    EXPECT_TRUE(created.load().empty());
    EXPECT_EQ(scheduled.load().size(), 1u); // yesterday's stays

    // Not in the store: still a success, and the coming plans still go.
    scheduled.schedule(item, now, calendar);
    // `item` is a copy from before the first delete, so its id is no longer stored. The new plan
    // for today goes again, and the count returns to one.
    EXPECT_EQ(DeskWorkoutDelete::remove(item, created, scheduled, now, calendar), std::nullopt);
    EXPECT_EQ(scheduled.load().size(), 1u);
    (void)id;
}

TEST_F(DeskWorkoutImportTest, AFailedDeleteLeavesThePlans)
{
    // Only the created workouts sit on the failing store. The plans use the ordinary one, so they
    // can still be counted after the failure.
    auto failing = std::make_shared<ScriptedKeyValueStore>();
    LocalUserWorkoutsRepository created {failing, clock};
    ScheduledWorkoutsRepository scheduled {store, clock};
    const Calendar calendar = Calendar::fixed(0);
    Workout workout;
    workout.name = "Mine";
    workout.blocks = {WorkoutBlock::steady(600, 0.7)};
    CatalogWorkout item = CatalogWorkout::builtIn("user:1", workout);
    scheduled.schedule(item, clock->now(), calendar);
    failing->failsReads = true;
    const auto error = DeskWorkoutDelete::remove(item, created, scheduled, clock->now(), calendar);
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->starts_with("Could not delete workout: ")) << *error;
    EXPECT_EQ(scheduled.load().size(), 1u);
}

} // namespace
} // namespace tarvik
