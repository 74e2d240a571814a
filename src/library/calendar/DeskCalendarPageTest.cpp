/*
 * Drives the page and the schedule model behind it against a scripted store and an in-memory ride
 * history, with a clock set by hand. Tests set the time first and put any plans in the store, then
 * build the page, since it takes its clock and first month on construction. Calls such as
 * appeared, loadScheduled or planRevisionChanged then read the schedule, and the store's switches
 * make reads, writes or removals fail.
 */
#include "library/calendar/DeskCalendarPage.h"

#include "account/sync/PlanChanges.h"
#include "foundation/KeyValueStoreJson.h"
#include "testing/ManualScheduler.h"
#include "foundation/qt/testing/TestApplication.h"
#include "ride/recording/InMemoryRideHistory.h"
#include "testing/ScriptedKeyValueStore.h"
#include "training/CalendarDay.h"
#include "training/Workout.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace tarvik {
namespace {

class DeskCalendarPageTest : public testing::Test {
protected:
    void SetUp() override
    {
        testApplication();
        environment.scheduledWorkouts = ScheduledWorkoutsRepository {store, clock};
        environment.rideHistory = history;
    }

    CatalogWorkout workout(const std::string& id, const std::string& name)
    {
        Workout w;
        w.name = name;
        w.blocks = {WorkoutBlock::steady(1800, 0.75)};
        return CatalogWorkout::builtIn(id, w);
    }
    // Returns the id given by the repository, which later checks use to find the plan; the
    // catalogue id is "builtin:" plus the name.
    std::string schedule(const std::string& name, int day)
    {
        return environment.scheduledWorkouts.schedule(workout("builtin:" + name, name), local(2026, 3, day), calendar).id;
    }
    Date local(int y, int m, int d, int hour = 0) { return *CalendarDay::at(y, m, d, hour, calendar); }
    std::unique_ptr<DeskCalendarPage> page()
    {
        return std::make_unique<DeskCalendarPage>(environment, calendar, clock);
    }

    Calendar calendar = Calendar::fixed(3600, 2);
    std::shared_ptr<ManualScheduler> scheduler = std::make_shared<ManualScheduler>(Date());
    // Shares ownership of the scheduler while pointing at the clock inside it, so the clock cannot
    // outlive its scheduler.
    std::shared_ptr<const Clock> clock {scheduler, &scheduler->clock()};
    std::shared_ptr<ScriptedKeyValueStore> store = std::make_shared<ScriptedKeyValueStore>();
    std::shared_ptr<InMemoryRideHistory> history = std::make_shared<InMemoryRideHistory>();
    AppEnvironment environment;

    // Must run before page(), which hands over the clock of that moment. Both are replaced
    // together so that the clock belongs to the new scheduler.
    void setNow(Date now)
    {
        scheduler = std::make_shared<ManualScheduler>(now);
        clock = {scheduler, &scheduler->clock()};
    }
};

TEST_F(DeskCalendarPageTest, StartsOnTodayAndStepsByWholeMonths)
{
    setNow(local(2026, 3, 31, 15));
    auto calendarPage = page();
    EXPECT_EQ(calendarPage->month(), local(2026, 3, 31));
    EXPECT_FALSE(calendarPage->intervalsVisible());
    int told = 0;
    QObject::connect(calendarPage.get(), &DeskCalendarPage::shownMonthChanged, [&] { ++told; });
    // The 31st does not carry over: one month back from 31 March is 1 February, not a day clamped
    // to the 28th.
    calendarPage->step(-1);
    EXPECT_EQ(calendarPage->month(), local(2026, 2, 1));
    calendarPage->step(0);
    EXPECT_EQ(told, 1); // already the first instant: nothing to tell
    calendarPage->step(11);
    EXPECT_EQ(calendarPage->month(), local(2027, 1, 1));
    // 1 January 2027 is a Friday and the 31st a Sunday, so weeks from Monday fill exactly five
    // rows, 28 December to 31 January; weeks from Sunday would need six.
    EXPECT_EQ(calendarPage->weeks().size(), 5u);
    calendarPage->setMonth(local(2027, 1, 1));
    EXPECT_EQ(told, 2);
}

TEST_F(DeskCalendarPageTest, AppearingLoadsScheduledWorkoutsAndAMonthShowsThemByDayWithTheRides)
{
    setNow(local(2026, 3, 18, 10));
    // With now at 18 March, 10:00, the 16th and 17th are past and the 20th is ahead; only the 16th
    // gets a ride.
    const std::string ridden = schedule("Tempo", 16);
    const std::string missed = schedule("Threshold", 17);
    const std::string ahead = schedule("Endurance", 20);
    RideSummary ride;
    ride.id = "r1";
    ride.name = "Tempo";
    ride.startTime = local(2026, 3, 16, 18);
    ride.duration = 1800;
    ride.tss = 40;

    auto calendarPage = page();
    calendarPage->appeared();
    EXPECT_TRUE(calendarPage->rides().summaries().empty());
    EXPECT_FALSE(calendarPage->plans().schedulingError());
    // The ride goes straight into entries and is never stored, so the page's own summaries are
    // empty above.
    const auto days = calendarPage->plans().entries({ride}, {}, calendarPage->now(), calendar);
    const auto& first = days.at(local(2026, 3, 16)).front();
    EXPECT_EQ(first.kind, RideCalendarEntry::Kind::ridden);
    EXPECT_EQ(first.plan->id, ridden);
    EXPECT_EQ(days.at(local(2026, 3, 17)).front().kind, RideCalendarEntry::Kind::missed);
    EXPECT_EQ(days.at(local(2026, 3, 20)).front().kind, RideCalendarEntry::Kind::planned);

    // A ride that fulfilled a scheduled workout opens it but is not removable; scheduled ones are.
    EXPECT_EQ(calendarPage->plans().catalogItem(first, {})->id, "builtin:Tempo");
    EXPECT_FALSE(calendarPage->plans().removableID(first));
    EXPECT_EQ(calendarPage->plans().removableID(days.at(local(2026, 3, 17)).front()), missed);
    // A plan of the connected service opens its own workout and cannot be removed.
    const auto intervals = RideCalendarEntry::planned({"ev-7", local(2026, 3, 19), "VO2", 3000, 70});
    const std::map<std::string, CatalogWorkout> byEvent {{"ev-7", workout("intervals:ev-7", "VO2")}};
    EXPECT_EQ(calendarPage->plans().catalogItem(intervals, byEvent)->id, "intervals:ev-7");
    EXPECT_FALSE(calendarPage->plans().catalogItem(intervals, {}));
    EXPECT_FALSE(calendarPage->plans().removableID(intervals));
    // A plain ride has no workout.
    EXPECT_FALSE(calendarPage->plans().catalogItem(RideCalendarEntry::ridden(ride, std::nullopt), byEvent));

    // Removing rereads the schedule, so the revision read catches up with the shared one and
    // planRevisionChanged would have nothing to load.
    calendarPage->plans().remove(ahead);
    EXPECT_FALSE(calendarPage->plans().today().byID().contains(ahead));
    EXPECT_EQ(calendarPage->plans().today().readRevision(), PlanChanges::shared().revision());
}

TEST_F(DeskCalendarPageTest, PlansPulledFromTrainingPeaksOpenButStay)
{
    setNow(local(2026, 3, 18, 10));
    const auto pulled = workout("builtin:Tempo", "Tempo");
    ScheduledWorkout tp {"trainingpeaks-42", local(2026, 3, 19), pulled.id, std::nullopt, ""};
    const std::string id = schedule("Tempo", 19);
    // Goes round the repository's schedule call to give the second plan an id of its own. Its
    // content is copied from the plan already stored, so that one must be scheduled first.
    auto list = environment.scheduledWorkouts.load();
    tp.content = list.front().content;
    list.push_back(tp);
    writeJSON(*store, ScheduledWorkoutsRepository::key, list);

    auto calendarPage = page();
    calendarPage->appeared();
    const auto entry = RideCalendarEntry::planned(calendarPage->plans().today().byID().at("trainingpeaks-42").plan);
    EXPECT_EQ(calendarPage->plans().catalogItem(entry, {})->workout.name, "Tempo");
    EXPECT_FALSE(calendarPage->plans().removableID(entry));
    // Day and workout are the same for both plans, so these cannot be what makes one removable and
    // the other not.
    EXPECT_TRUE(calendarPage->plans().removableID(RideCalendarEntry::planned(calendarPage->plans().today().byID().at(id).plan)));
}

TEST_F(DeskCalendarPageTest, StoreFailuresBecomeTheNoticeUntilALoadWorks)
{
    setNow(local(2026, 3, 18, 10));
    const std::string id = schedule("Tempo", 20);
    auto calendarPage = page();
    calendarPage->appeared();
    ASSERT_TRUE(calendarPage->plans().today().byID().contains(id));

    // Set only after a good load, so the list has a plan to keep. Both switches are on, so removal
    // fails whether it deletes the key or writes a shorter list.
    store->failsRemoves = true;
    store->failsWrites = true;
    calendarPage->plans().remove(id);
    ASSERT_TRUE(calendarPage->plans().schedulingError());
    // rfind from position 0 tests the start only; the rest of the text is left open.
    EXPECT_EQ(calendarPage->plans().schedulingError()->rfind("Could not remove scheduled workout. ", 0), 0u);
    EXPECT_TRUE(calendarPage->plans().today().byID().contains(id)); // not reread

    store->failsReads = true;
    calendarPage->plans().loadScheduled();
    EXPECT_EQ(calendarPage->plans().schedulingError(), "Could not load scheduled workouts. read failed");
    EXPECT_TRUE(calendarPage->plans().today().byID().empty());

    // Writes and removals still fail; a read that works is enough to clear the notice.
    store->failsReads = false;
    calendarPage->plans().loadScheduled();
    EXPECT_FALSE(calendarPage->plans().schedulingError());
}

TEST_F(DeskCalendarPageTest, APlanRevisionAlreadyReadDoesNotReload)
{
    setNow(local(2026, 3, 18, 10));
    auto calendarPage = page();
    // Nothing read yet: always reload.
    EXPECT_TRUE(calendarPage->planRevisionChanged(PlanChanges::shared().revision()));
    EXPECT_FALSE(calendarPage->planRevisionChanged(PlanChanges::shared().revision()));
    // One past the shared revision stands for a change not yet read. The counter is shared with
    // other tests, so no fixed number would do.
    EXPECT_TRUE(calendarPage->planRevisionChanged(PlanChanges::shared().revision() + 1));
}

} // namespace
} // namespace tarvik
