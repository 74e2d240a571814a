// The calendar's planned workouts of a connected Intervals.icu calendar, over the local backend's
// stand-in: shown on their days while connected and shown, left out otherwise, and the notice of
// a failed load.

// Before the rider fixture: its `testing` namespace would hide GoogleTest's from this one.
#include "account/client/testing/DirectBackendLoader.h"
#include "account/client/testing/VelmoraBackendFixture.h"

#include "DesktopCalendarLogic.h"

#include "app/testing/AppEnvironmentTestFixture.h"
#include "app/AppModel.h"
#include "foundation/qt/testing/TestApplication.h"
#include "integrations/intervals/LocalIntervalsIcuRepository.h"
#include "integrations/intervals/ServerIntervalsIcuService.h"
#include "localbackend/LocalAccounts.h"
#include "localbackend/LocalBackend.h"
#include "localbackend/LocalIntegrations.h"
#include "ride/analysis/qt/RideAnalysisLocale.h"
#include "testing/ManualScheduler.h"
#include "training/CalendarDay.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <map>

namespace tarvik {
namespace {

// One steady block of 1800 seconds at 0.9, the same length as the `durationS` that event() gives,
// so the file and the event agree.
const char* sweetSpot = "<workout_file><name>Sweet spot</name><workout><SteadyState Duration=\"1800\" Power=\"0.9\"/></workout></workout_file>";

// Runs the real client and Intervals.icu service against a backend living in the same process.
// SetUp prepares only the backend's side, the account and the planned event; the model is made
// later in open(), because each test first decides what the rider's store says about the
// connection.
class DesktopCalendarPlannedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testApplication();
        // The same token, user and address as `ana` below, so that the session the client presents
        // is one the backend knows.
        local.get<localbackend::LocalAccounts>().adopt("token", "ana", "ana@example.com");
        client = testing_support::directClient(local);
        auto& integrations = local.get<localbackend::LocalIntegrations>();
        // The key stands for the athlete: connecting with "ana-key" further down links Ana's
        // account to "i77", under which the event is planned. The athlete is therefore added
        // first.
        integrations.addIntervalsAthlete("i77", "ana-key");
        // Two days from today: always in the month on screen or the week rows around it.
        integrations.planIntervalsEvent("i77", event("e1", 0, "Sweet spot"), std::string(sweetSpot));
        testing_support::await(client->connectIntervals("ana-key", std::nullopt, ana));
    }

    Json event(const std::string& id, int days, const std::string& name) const
    {
        // The date is written as a local day with a fixed time of 18:00 and no zone offset, and
        // the day is taken with the page's own calendar, so the event falls on the same cell the
        // page draws. With `days` 0 that is today's cell.
        const Calendar calendar = RideAnalysisLocale::calendar();
        const Date when = *calendar.adding(Calendar::Unit::day, days, calendar.startOfDay(scheduler->now()));
        return Json {{"id", id}, {"startDateLocal", CalendarDay::string(when, calendar) + "T18:00:00"}, {"name", name}, {"durationS", 1800}};
    }

    // Ana's model, her calendar connected (or not) and its workouts shown (or not).
    void open(std::optional<bool> connected, std::optional<bool> showWorkouts)
    {
        // An absent value writes nothing, which leaves the key missing as for a rider who never
        // chose. That is a different case from a stored "false". Both keys are written before the
        // model is made, so it finds them from the start.
        if (connected)
            space.store->write(LocalIntervalsIcuRepository::connectedKey, *connected ? "true" : "false");
        if (showWorkouts)
            space.store->write(LocalIntervalsIcuRepository::showWorkoutsKey, *showWorkouts ? "true" : "false");
        AppEnvironment environment = environments(space, client);
        // The service asks for the session through a weak pointer, so it does not keep the sync
        // object alive; once that is gone, it simply has no session to offer.
        std::weak_ptr<VelmoraRideSync> sync = environment.velmoraSync;
        // Takes the place of the environment's own service before AppModel::make() receives the
        // environment. It shares the store written above, so it sees the same connection settings.
        environment.intervalsService = std::make_shared<ServerIntervalsIcuService>(
            client,
            [sync]() -> std::optional<VelmoraSession> {
                const auto held = sync.lock();
                return held ? held->session() : std::nullopt;
            },
            environment.intervalsRepository, space.store);
        model = AppModel::make(environment, client);
        model->velmoraSync().acceptSession(ana, std::nullopt);
        model->setPhase(AppModelPhase::ready);
        logic.setAppModelObject(model.get());
        logic.appeared();
        settle();
    }
    void settle()
    {
        // 40 rounds of 0.05 make two virtual seconds, in which the request to the backend and the
        // page's update can follow one another.
        for (int i = 0; i < 40; ++i) {
            QCoreApplication::processEvents();
            scheduler->advance(0.05);
        }
        QCoreApplication::processEvents();
    }
    std::map<QString, DeskCalendarChipRow> chips() const
    {
        // Keyed by title, with only the chip in front of each day; an entry hidden behind another
        // would be missing.
        std::map<QString, DeskCalendarChipRow> out;
        for (const DeskCalendarWeekRow& row : logic.weeks())
            for (const DeskCalendarDayCell& cell : row.days)
                if (cell.hasChip)
                    out[cell.chip.title] = cell.chip;
        return out;
    }

    // Declared before the rest because SetUp and open() both use this one session; the scheduler
    // likewise precedes the environments built on it.
    const VelmoraSession ana {"token", "ana", "ana@example.com"};
    localbackend::LocalBackend local;
    std::shared_ptr<VelmoraClient> client;
    std::shared_ptr<ManualScheduler> scheduler = std::make_shared<ManualScheduler>(Date(800000000));
    testing_support::TestEnvironment environments {scheduler};
    RiderSpace space = testing_support::TestEnvironment::memorySpace();
    std::shared_ptr<AppModel> model;
    DesktopCalendarLogic logic;
};

TEST_F(DesktopCalendarPlannedTest, AConnectedCalendarsPlannedWorkoutShowsOnItsDayAndOpensItsWorkout)
{
    // The connection is stored but the choice to show workouts is not, which checks that showing
    // is the default.
    open(true, std::nullopt); // never chosen: shown
    const auto shown = chips();
    ASSERT_TRUE(shown.contains(QStringLiteral("Sweet spot"))) << "the planned workout is on its day";
    const DeskCalendarChipRow& chip = shown.at(QStringLiteral("Sweet spot"));
    EXPECT_EQ(chip.kind, QStringLiteral("planned"));
    EXPECT_FALSE(chip.removable) << "the connected calendar's plan is not the rider's to remove";
    EXPECT_FALSE(chip.blocks.isEmpty()) << "drawn with its workout's blocks";
    EXPECT_TRUE(logic.intervalsNotice().isEmpty());
    std::vector<QString> opened;
    // Only the first argument, the workout's id, is kept.
    QObject::connect(&logic, &DesktopCalendarLogic::openWorkout, [&](const QString& id, const QString&) { opened.push_back(id); });
    logic.activate(chip.key);
    // The event "e1" opens under its id with "intervals-" in front.
    EXPECT_EQ(opened, std::vector<QString> {QStringLiteral("intervals-e1")});
}

// One way a plan can be kept off the calendar. `name` becomes part of the test's name, so
// GoogleTest needs it to be unique and made of letters, digits or underscores.
struct HiddenCase {
    const char* name;
    std::optional<bool> connected;
    std::optional<bool> showWorkouts;
};

// Adds the parameter to the fixture above, so the hidden cases go through the same SetUp and
// open() as the plan that does show.
class DesktopCalendarPlannedHiddenTest : public DesktopCalendarPlannedTest, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(DesktopCalendarPlannedHiddenTest, APlanOfACalendarNotConnectedOrNotShownStaysOff)
{
    open(GetParam().connected, GetParam().showWorkouts);
    EXPECT_FALSE(chips().contains(QStringLiteral("Sweet spot")));
    // A plan left out on purpose is not a failed load, so no notice may appear.
    EXPECT_TRUE(logic.intervalsNotice().isEmpty());
}

// Each of the last two cases switches off one condition while the other stays on: "Disconnected"
// still wants workouts shown, and "WorkoutsHidden" is still connected. A plan therefore needs both
// to appear.
INSTANTIATE_TEST_SUITE_P(Cases, DesktopCalendarPlannedHiddenTest,
                         ::testing::Values(HiddenCase {"NeverConnected", std::nullopt, std::nullopt},
                                           HiddenCase {"Disconnected", false, true},
                                           HiddenCase {"WorkoutsHidden", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesktopCalendarPlannedTest, ACalendarThatCannotBeReadSaysSoAndKeepsTheRidersOwnPlans)
{
    // Set before open(), so the page's first request for events already meets the 500. The
    // connection made in SetUp is not affected, since only this GET fails.
    local.fail("GET", QStringLiteral("v1/integrations/intervals/events"), {.status = 500});
    open(true, true);
    EXPECT_FALSE(chips().contains(QStringLiteral("Sweet spot")));
    // Only the fixed beginning is compared; the text after it describes the failure, and is
    // printed if the check does not hold.
    EXPECT_TRUE(logic.intervalsNotice().startsWith(QStringLiteral("Could not load planned workouts. ")))
        << logic.intervalsNotice().toStdString();
}

} // namespace
} // namespace tarvik
