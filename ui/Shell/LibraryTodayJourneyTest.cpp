// The library's Today row and riding summary over the rider's whole history: the rides kept only
// on the account, back to the first day of last year, and the scheduled workouts of the rider's
// own stores, in the real main window against the local backend.

// Before the journey fixture: its `testing` namespace would hide GoogleTest's from this one.
#include "account/client/testing/VelmoraBackendFixture.h"

#include "JourneyFixture.h"
#include "foundation/Calendar.h"
#include "foundation/Json.h"
#include "library/LocalImportedWorkoutsRepository.h"
#include "ride/analysis/qt/RideAnalysisLocale.h"
#include "ride/recording/cache/HistoryCache.h"
#include "testing/ScriptedKeyValueStore.h"

#include <QQuickItem>

namespace tarvik::testing {
namespace {

class LibraryTodayJourney : public LocalBackendHomeTest {
protected:
    // The window opens in the test, once it has set what Ana's account and environment hold.
    void SetUp() override {}
    void start()
    {
        HistoryCache::reset();
        if (seed)
            seed();
        LocalBackendHomeTest::SetUp();
    }
    void TearDown() override { HistoryCache::reset(); }

    // A ride of Ana's kept on the account only, `minutes` long, starting at `start`.
    void accountRide(const std::string& id, const std::string& name, Date start, double minutes)
    {
        Json& activities = local.section("activities");
        activities["order"].push_back(id);
        activities["items"][id] = Json {{"id", id},
                                        {"owner", "ana"},
                                        {"status", "ready"},
                                        {"clientActivityId", nullptr},
                                        {"createdAt", json::isoDate(start)},
                                        {"startedAt", json::isoDate(start)},
                                        {"movingTimeS", minutes * 60},
                                        {"metadata", Json {{"name", name}}}};
    }
    void scheduleToday(const std::string& id, const std::string& name)
    {
        Workout workout;
        workout.name = name;
        workout.blocks = {WorkoutBlock::steady(1800, 0.85)};
        CatalogWorkout item = CatalogWorkout::builtIn(id, workout);
        item.id = id;
        model->environment().scheduledWorkouts.schedule(item, accounts.scheduler->now(), RideAnalysisLocale::calendar());
        main->settle();
    }
    bool todayShows(const std::string& id) const
    {
        return main->visibleItem(("workoutCard." + id).c_str()) != nullptr;
    }

    std::function<void()> seed;
};

// Today's ride is on the account and not on this computer (ridden on another); the oldest of
// the account's rides, two pages back, is from January of last year. The row counts the ride as
// done and the summary counts it; the year compares with the ride of last year.
TEST_F(LibraryTodayJourney, ARideKeptOnlyOnTheAccountReachesTheTodayRowAndTheSummary)
{
    seed = [this] {
        const Date now = accounts.scheduler->now();
        const Calendar calendar = RideAnalysisLocale::calendar();
        accountRide("acct-today", "Sweet spot", now.addingSeconds(-3600), 30);
        // A page and more of rides without riding time between (twenty rides a page).
        for (int i = 1; i <= 24; ++i)
            accountRide("acct-" + std::to_string(i), "Spin", now.addingSeconds(-86400.0 * (i + 40)), 0);
        const Date yearStart = calendar.interval(Calendar::Unit::year, now)->start;
        const Date lastJanuary = *calendar.adding(Calendar::Unit::day, 9, *calendar.adding(Calendar::Unit::year, -1, yearStart));
        accountRide("acct-old", "Last winter", lastJanuary.addingSeconds(12 * 3600), 60);
    };
    start();
    ASSERT_FALSE(HasFatalFailure());
    // The period is kept for every rider of the computer: the month, as on a first launch.
    DeskLibraryPageModel& page = *logic->library()->page();
    page.setSummaryPeriod(QStringLiteral("month"));
    main->settle();
    scheduleToday("builtin:sweet", "Sweet spot");
    scheduleToday("builtin:openers", "Openers");
    EXPECT_TRUE(todayShows("builtin:openers")) << "a plan still to ride";
    EXPECT_FALSE(todayShows("builtin:sweet")) << "the plan ridden today on the account is done";
    EXPECT_EQ(main->text("summaryTime"), QStringLiteral("30 min"));
    EXPECT_TRUE(main->text("summaryStats").startsWith(QStringLiteral("1 ride "))) << main->text("summaryStats").toStdString();

    page.setSummaryPeriod(QStringLiteral("year"));
    main->settle();
    EXPECT_EQ(main->text("summaryChange"), QStringLiteral("\u221230m vs last year"))
        << "last January's hour is in the comparison: " << main->text("summaryChange").toStdString();
    grabBoth("library-today-account-ride");
    page.setSummaryPeriod(QStringLiteral("month"));
}

// The rider's imported workouts cannot be read: what she scheduled of them stays in Today, as
// on the calendar, rather than passing for deleted.
TEST_F(LibraryTodayJourney, AScheduledImportedWorkoutStaysInTodayWhenTheImportedStoreCannotBeRead)
{
    auto unreadable = std::make_shared<ScriptedKeyValueStore>();
    unreadable->failingReads.insert(LocalImportedWorkoutsRepository::key);
    accounts.adjustEnvironment = [unreadable, this](AppEnvironment& environment) {
        environment.importedWorkouts = std::make_shared<LocalImportedWorkoutsRepository>(
            unreadable, std::shared_ptr<const Clock>(accounts.scheduler, &accounts.scheduler->clock()));
    };
    start();
    ASSERT_FALSE(HasFatalFailure());
    scheduleToday("imported:1:hills.zwo", "Hills");
    EXPECT_TRUE(todayShows("imported:1:hills.zwo"));
}

} // namespace
} // namespace tarvik::testing
