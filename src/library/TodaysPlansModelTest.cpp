/*
 * Tests the model against a real ScheduledWorkoutsRepository on in-memory stores. One test writes
 * a list around the edges of a day and follows it through reload(), byID() and todays(). The other
 * makes the store fail and then recover, watching the list, the error and its signal.
 */
#include "account/sync/ScheduledWorkoutsRepository.h"
#include "foundation/Error.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "foundation/KeyValueStoreJson.h"
#include "foundation/StoredDataNotices.h"
#include "foundation/SystemClock.h"
#include "foundation/qt/testing/TestApplication.h"
#include "library/TodaysPlansModel.h"
#include "training/ZWOCodec.h"
#include "foundation/testing/StoredDataNoticesInternals.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// Members are initialized in the order declared: the repository needs the store, and `today` needs
// the calendar.
class TodaysPlansModelTest : public testing::Test {
protected:
    void SetUp() override { testApplication(); }

    // Encodes a real workout of one steady 1800-second block, so the plan's name has to survive
    // the codec before a ride can match it.
    ScheduledWorkout scheduled(const std::string& id, const std::string& name, Date date, const std::string& workoutID = "built-in:1")
    {
        Workout workout;
        workout.name = name;
        workout.blocks = {WorkoutBlock::steady(1800, 0.8)};
        return {id, date, workoutID, std::nullopt, ZWOCodec::encode(workout)};
    }
    // Sets just an id, a name and a start; the id repeats the name, so rides in one list need
    // different names.
    RideSummary ride(const std::string& name, Date start)
    {
        RideSummary summary;
        summary.id = name;
        summary.name = name;
        summary.startTime = start;
        return summary;
    }
    std::vector<std::string> ids(const std::vector<TodaysPlan>& plans)
    {
        std::vector<std::string> out;
        for (const auto& p : plans)
            out.push_back(p.plan.id);
        return out;
    }

    std::shared_ptr<InMemoryKeyValueStore> store = std::make_shared<InMemoryKeyValueStore>();
    ScheduledWorkoutsRepository repository {store, std::make_shared<SystemClock>()};
    Calendar calendar = Calendar::fixed(3600);
    // Midnight of the test day in the fixture's calendar, so the offsets added below read as times
    // of day.
    Date today = calendar.startOfDay(Date(800000000));
    TodaysPlansModel model;
};

TEST_F(TodaysPlansModelTest, OnlyTodaysPlansThatNoRideOfTodayDidRemain)
{
    // The offsets probe both ends of the day: 23:59 still belongs to it, 86400 seconds is the next
    // midnight, and -60 falls on the day before.
    writeJSON(*store, ScheduledWorkoutsRepository::key,
              std::vector<ScheduledWorkout> {scheduled("a", "Sweet Spot", today.addingSeconds(8 * 3600)),
                                             scheduled("b", "Sweet Spot", today.addingSeconds(9 * 3600)),
                                             scheduled("c", "Late", today.addingSeconds(23 * 3600 + 59 * 60)),
                                             scheduled("d", "Tomorrow", today.addingSeconds(86400)),
                                             scheduled("e", "Yesterday", today.addingSeconds(-60)),
                                             scheduled("f", "Gone own", today.addingSeconds(3600), "user:9"),
                                             {"g", today, "built-in:2", std::nullopt, "not a workout"}});
    // "user:9" is not among the own workouts, so "f" is hidden; the built-in ones are not.
    model.reload(repository, std::set<std::string> {"user:1"});
    EXPECT_EQ(model.deleted(), std::set<std::string> {"f"});
    // Seven entries less "g". The hidden "f" and the plans of other days still count, because
    // byID() filters neither.
    EXPECT_EQ(model.byID().size(), 6u); // the unreadable one is left out
    // One ride does one plan, whatever the letter case: "sweet spot" uses up "a" at 8:00 and
    // leaves "b" at 9:00.
    const auto rides = std::vector<RideSummary> {ride("sweet spot", today.addingSeconds(10 * 3600)),
                                                 ride("Late", today.addingSeconds(-3600))}; // yesterday's
    // Asked at noon, yet "c" at 23:59 remains: the whole day counts, and the ride called Late was
    // on the day before.
    EXPECT_EQ(ids(model.todays({}, rides, today.addingSeconds(12 * 3600), calendar)), (std::vector<std::string> {"b", "c"}));
    model.reload(repository, std::nullopt);
    EXPECT_TRUE(model.deleted().empty()); // own workouts unknown: nothing hidden
}

// A store that fails its reads (a settings file gone bad under the app) empties the plans and says
// so once; a list that does not read is set aside, so it is no error and the plans start empty.
TEST_F(TodaysPlansModelTest, AnUnreadableStoreEmptiesThePlansAndKeepsItsError)
{
    // Passes everything on to an in-memory store, except that reads throw while `fails` is set.
    // Writes keep working, so the content can be changed between reloads.
    struct FailingReads final : KeyValueStore {
        std::optional<std::string> read(std::string_view key) override
        {
            if (fails)
                throw MessageError("The store could not be read.");
            return kept.read(key);
        }
        void write(std::string_view key, std::string_view value) override { kept.write(key, value); }
        void remove(std::string_view key) override { kept.remove(key); }
        InMemoryKeyValueStore kept;
        bool fails = false;
    };
    const auto failing = std::make_shared<FailingReads>();
    const ScheduledWorkoutsRepository plans {failing, std::make_shared<SystemClock>()};
    writeJSON(*failing, ScheduledWorkoutsRepository::key, std::vector<ScheduledWorkout> {scheduled("a", "A", today)});
    // An empty set means the own workouts are known and there are none, unlike nullopt; the
    // built-in plan stays.
    model.reload(plans, std::set<std::string> {});
    ASSERT_EQ(model.scheduled().size(), 1u);
    // Attached after the good reload, so it counts just the changes that follow.
    QSignalSpy errors(&model, &TodaysPlansModel::loadErrorChanged);
    failing->fails = true;
    // The first failure changes the error from none to a text, which is the one signal expected
    // below.
    model.reload(plans, std::set<std::string> {});
    EXPECT_TRUE(model.scheduled().empty());
    EXPECT_TRUE(model.loadError());
    model.reload(plans, std::set<std::string> {});
    EXPECT_EQ(errors.count(), 1); // the same error again tells nobody
    failing->fails = false;
    // An unfinished JSON object: the read itself works now, but the content is no list.
    failing->write(ScheduledWorkoutsRepository::key, "{");
    model.reload(plans, std::set<std::string> {});
    // The earlier error is cleared, although the list is still empty.
    EXPECT_FALSE(model.loadError());
    EXPECT_TRUE(model.scheduled().empty());
    EXPECT_TRUE(model.readRevision());
    // The shared notices outlive this test, so they are reset to keep the broken list from
    // affecting later ones.
    StoredDataNoticesInternals::reset(StoredDataNotices::shared());
}

} // namespace
} // namespace tarvik
