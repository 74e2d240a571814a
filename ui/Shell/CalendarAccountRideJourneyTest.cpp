// The calendar's chip of a ride kept only on the account, ridden from a workout of the rider's
// own library whose targets the account did not keep: the chip draws the workout's targets under
// the ride's power, as the history's row does, in the real main window against the local backend.

// Before the journey fixture: its `testing` namespace would hide GoogleTest's from this one.
#include "account/client/testing/VelmoraBackendFixture.h"

#include "Calendar/DesktopCalendarLogic.h"
#include "Home/DesktopHomeLogic.h"

#include "JourneyFixture.h"
#include "foundation/Json.h"
#include "library/UserWorkoutsRepository.h"
#include "ride/recording/cache/HistoryCache.h"

#include <QQuickItem>

#include <algorithm>

namespace tarvik::testing {
namespace {

class CalendarAccountRideJourney : public LocalBackendHomeTest {
protected:
    // The window opens in the test, once the account and the library hold what it sets.
    void SetUp() override {}
    void start()
    {
        HistoryCache::reset();
        LocalBackendHomeTest::SetUp();
    }
    void TearDown() override { HistoryCache::reset(); }

    // A ride of Ana's on the account only, an hour ago: ten minutes at 200 W, ridden from
    // `workoutID`, with no targets of its own.
    void accountRide(const std::string& id, const std::string& workoutID)
    {
        const Date start = accounts.scheduler->now().addingSeconds(-3600);
        Json times = Json::array(), power = Json::array();
        for (int t = 0; t <= 600; t += 10) {
            times.push_back(t);
            power.push_back(200);
        }
        Json& activities = local.section("activities");
        activities["order"].push_back(id);
        activities["items"][id] = Json {{"id", id},
                                        {"owner", "ana"},
                                        {"status", "ready"},
                                        {"clientActivityId", nullptr},
                                        {"createdAt", json::isoDate(start)},
                                        {"startedAt", json::isoDate(start)},
                                        {"movingTimeS", 600},
                                        {"streams", Json {{"timeS", times}, {"power", power}}},
                                        {"metadata", Json {{"name", "Tempo builder"},
                                                           {"ftpWatts", 250},
                                                           {"ride", Json {{"workoutId", workoutID}}}}}};
    }
    // The trace of the calendar chip of the ride named `title`, once it has come.
    std::optional<RideMiniTrace> chipTrace(const QString& title) const
    {
        auto* calendar = qobject_cast<DesktopCalendarLogic*>(main->item("calendarPage")->property("logic").value<QObject*>());
        if (!calendar)
            return std::nullopt;
        for (const DeskCalendarWeekRow& row : calendar->weeks())
            for (const DeskCalendarDayCell& cell : row.days)
                if (cell.hasChip && cell.chip.title == title && cell.chip.hasTrace)
                    return cell.chip.trace.trace;
        return std::nullopt;
    }
};

TEST_F(CalendarAccountRideJourney, AnAccountRidesChipDrawsItsLibraryWorkoutsTargets)
{
    Workout tempo;
    tempo.name = "Tempo builder";
    tempo.blocks = {WorkoutBlock::steady(300, 0.6), WorkoutBlock::steady(300, 0.9)};
    // The workout's id is the one the account ride names: the ride was ridden from it.
    const std::string own = "user-tempo-builder";
    accountRide("acct-tempo", own);
    start();
    ASSERT_FALSE(HasFatalFailure());
    model->environment().userWorkouts->save(tempo, own, WorkoutVisibility::private_, std::nullopt, Date(790000000));
    logic->library()->reloadLocal({});
    main->settle();
    logic->shell()->select(DesktopSection::calendar);
    for (int i = 0; i < 20 && !(chipTrace("Tempo builder") && !chipTrace("Tempo builder")->targets.empty()); ++i) {
        accounts.scheduler->advance(0.5);
        main->settle();
    }
    const auto trace = chipTrace("Tempo builder");
    ASSERT_TRUE(trace) << "the ride's trace reached its chip";
    const auto& targets = trace->targets;
    const auto drawn = std::count_if(targets.begin(), targets.end(), [](const auto& t) { return t.has_value(); });
    EXPECT_GT(drawn, static_cast<long>(targets.size()) / 2) << "the workout's targets under the ride's power";
    // 60 % then 90 % of the ride's 250 W.
    ASSERT_FALSE(targets.empty());
    EXPECT_NEAR(targets.front().value_or(0), 150, 1);
    EXPECT_NEAR(targets.back().value_or(0), 225, 1);
    // The rider sees it: the chip draws the ride's profile, not the waiting dashed line.
    QQuickItem* drawnTrace = main->visibleItem("calendarChipTrace");
    ASSERT_NE(drawnTrace, nullptr);
    const auto shown = drawnTrace->property("profile").value<RideMiniProfileData>().trace;
    ASSERT_TRUE(shown) << "the chip on screen draws the trace that came, not the dashed line it waited with";
    EXPECT_EQ(shown->targets, targets);
    grabBoth("calendar-account-ride");
}

} // namespace
} // namespace tarvik::testing
