/*
 * Runs the schedule repository against an in-memory store and a hand-driven clock, and checks both
 * the saved list and the ledger of edits kept beside it for the account. Results are read back in
 * two ways: through the repository's own methods, and straight from the store under its two keys.
 * Each test gets a fresh fixture, but the change counter and the notices object are shared by the
 * process, so tests compare with a starting value or reset them.
 */
#include "account/sync/PlanChanges.h"
#include "account/sync/ScheduledWorkoutsRepository.h"
#include "foundation/DamagedRecord.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "foundation/KeyValueStoreJson.h"
#include "testing/ManualScheduler.h"
#include "foundation/StoredDataNotices.h"
#include "foundation/qt/testing/TestApplication.h"
#include "training/AccountEdits.h"
#include "foundation/testing/StoredDataNoticesInternals.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace tarvik {
namespace {

class ScheduledWorkoutsRepositoryTest : public testing::Test {
protected:
    void SetUp() override { testApplication(); }

    // The workout and the catalog item carry different authors, so a test can tell which of the
    // two a schedule took over.
    CatalogWorkout entry(const std::string& id, std::optional<std::string> author)
    {
        Workout workout;
        workout.name = "Tempo";
        workout.author = "The workout's own author";
        workout.blocks = {WorkoutBlock::steady(600, 0.8)};
        CatalogWorkout item = CatalogWorkout::builtIn(id, workout);
        item.author = std::move(author);
        return item;
    }
    // Goes to the store directly rather than through the repository; a missing record counts as an
    // empty ledger.
    AccountEdits ledger() { return readJSON<AccountEdits>(*store, ScheduledWorkoutsRepository::editsKey).value_or(AccountEdits {}); }

    // Declaration order matters: `plans` is built from `store` and `scheduler`, so both must stand
    // above it.
    std::shared_ptr<InMemoryKeyValueStore> store = std::make_shared<InMemoryKeyValueStore>();
    std::shared_ptr<ManualScheduler> scheduler = std::make_shared<ManualScheduler>(Date(800000000));
    // The aliasing pointer refers to the clock but shares ownership of the scheduler that holds
    // it, so the clock lives as long as the repository uses it.
    ScheduledWorkoutsRepository plans {store, std::shared_ptr<const Clock>(scheduler, &scheduler->clock())};
    // A fixed offset of 7200 s keeps the day starts independent of the machine's time zone.
    Calendar calendar = Calendar::fixed(2 * 3600);
};

TEST_F(ScheduledWorkoutsRepositoryTest, SchedulingKeepsTheDayStartTheLibraryAuthorAndAnEdit)
{
    const int before = PlanChanges::shared().revision();
    const Date afternoon = calendar.startOfDay(Date(800000000)).addingSeconds(15 * 3600);
    const auto a = plans.schedule(entry("user:1", "Library author"), afternoon, calendar);
    const auto b = plans.schedule(entry("built-in:2", std::nullopt), afternoon, calendar);
    EXPECT_TRUE(a.id.starts_with("scheduled-"));
    EXPECT_EQ(a.id.size(), 10u + 36u);
    EXPECT_EQ(a.date, calendar.startOfDay(afternoon));
    EXPECT_EQ(a.author, std::optional<std::string>("Library author"));
    EXPECT_EQ(plans.load(), (std::vector<ScheduledWorkout> {a, b}));
    // A missing author is left out of the saved list, while the row for the account, checked
    // below, carries an explicit null.
    EXPECT_EQ(store->read(ScheduledWorkoutsRepository::key)->find("\"author\":null"), std::string::npos);
    EXPECT_EQ(ledger().edits.size(), 2u);
    EXPECT_EQ(plans.rowBody(b.id, calendar)->at("author"), nullptr);
    // The revision is compared only after pending events have run, so changes counted through the
    // event loop are included: two schedules give before + 2.
    QCoreApplication::processEvents();
    EXPECT_EQ(PlanChanges::shared().revision(), before + 2);
}

TEST_F(ScheduledWorkoutsRepositoryTest, RemovingAnUnknownIdStillReachesTheAccountAndPlansOfAWorkoutGoFromToday)
{
    plans.remove("scheduled-unknown");
    // The id was never in the list, yet its removal is recorded as an edit and the list is written
    // out as an empty array.
    EXPECT_EQ(ledger().edits.count("scheduled-unknown"), 1u);
    EXPECT_EQ(store->read(ScheduledWorkoutsRepository::key), std::optional<std::string>("[]"));

    const Date today = calendar.startOfDay(Date(800000000));
    const auto yesterday = plans.schedule(entry("user:1", std::nullopt), today.addingSeconds(-3600), calendar);
    const auto todays = plans.schedule(entry("user:1", std::nullopt), today.addingSeconds(3600), calendar);
    const auto later = plans.schedule(entry("user:1", std::nullopt), today.addingSeconds(86400 * 3), calendar);
    const auto other = plans.schedule(entry("user:2", std::nullopt), today.addingSeconds(3600), calendar);
    // The moment passed is noon, yet today's plan, made for 01:00, goes as well: the cut falls at
    // the start of that day. The plan made for 23:00 yesterday and the one of another workout
    // stay.
    plans.removePlans("user:1", today.addingSeconds(12 * 3600), calendar);
    EXPECT_EQ(plans.load(), (std::vector<ScheduledWorkout> {yesterday, other}));
    (void)todays;
    (void)later;
}

TEST_F(ScheduledWorkoutsRepositoryTest, OnlySchedulesOfTheRidersOwnDeletedWorkoutsCountAsDeleted)
{
    const std::vector<ScheduledWorkout> list {{"s1", Date(), "user:1", {}, ""}, {"s2", Date(), "imported:2:a.zwo", {}, ""}, {"s3", Date(), "remote:3", {}, ""}, {"s4", Date(), "user:4", {}, ""}};
    // None and an empty set are different answers: without a set nothing counts as deleted, while
    // an empty set means that no workout is left, so s1, s2 and s4 all count.
    EXPECT_TRUE(ScheduledWorkout::deleted(list, std::nullopt).empty());
    EXPECT_EQ(ScheduledWorkout::deleted(list, std::set<std::string> {}), (std::set<std::string> {"s1", "s2", "s4"}));
    EXPECT_EQ(ScheduledWorkout::deleted(list, std::set<std::string> {"user:4"}), (std::set<std::string> {"s1", "s2"}));
}

// A list that does not read is set aside once with its ledger, so its edits never reach the
// account as deletions; scheduling goes on in a fresh list and the next read is quiet.
TEST_F(ScheduledWorkoutsRepositoryTest, AStoreThatCannotBeReadIsSetAsideOnceWithItsLedger)
{
    // Two texts are cut short and the third is valid JSON of the wrong shape; all three must end
    // the same way.
    for (const std::string damaged : {"{", "[{\"id\":\"scheduled-1\",\"date\":", "{\"not\":\"a list\"}"}) {
        SCOPED_TRACE(damaged);
        StoredDataNoticesInternals::reset(StoredDataNotices::shared());
        store->write(ScheduledWorkoutsRepository::key, damaged);
        store->write(ScheduledWorkoutsRepository::editsKey, R"({"edits":{"scheduled-1":{"at":1}},"localOnly":[]})");
        EXPECT_TRUE(plans.load().empty());
        EXPECT_EQ(store->read(DamagedRecord::keyFor(ScheduledWorkoutsRepository::key)), damaged);
        EXPECT_EQ(store->read(ScheduledWorkoutsRepository::editsKey), std::nullopt);
        EXPECT_EQ(plans.rowBody("scheduled-1", calendar), std::nullopt);
        // Taking the notices also empties them, so the empty result further down shows that the
        // second load posted nothing.
        EXPECT_EQ(StoredDataNotices::shared().take(), std::vector<std::string> {ScheduledWorkoutsRepository::damagedText});
        EXPECT_EQ(plans.scheduleReportingError(entry("user:1", std::nullopt), Date(800000000)), std::nullopt);
        EXPECT_EQ(plans.load().size(), 1u);
        EXPECT_EQ(StoredDataNotices::shared().take(), std::vector<std::string> {});
        store->remove(ScheduledWorkoutsRepository::key);
    }
    StoredDataNoticesInternals::reset(StoredDataNotices::shared());
}

} // namespace
} // namespace tarvik
