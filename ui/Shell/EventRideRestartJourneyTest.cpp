// An event ride's card across a restart, through the real views, rider accounts and models and
// the local backend's events endpoints, on virtual time: the rider joins an event's open pen from
// the events page, the app is closed, and at the next launch the ride's page in the history
// still says which event it was.

#include "Home/HomeRideLayer.h"

// Before the journey fixture: its `testing` namespace would hide GoogleTest's from this one.
#include "account/client/testing/VelmoraBackendFixture.h"

#include "Home/DesktopHomeLogic.h"
#include "JourneyFixture.h"
#include "account/client/testing/DirectBackendLoader.h"
#include "desktop/DesktopShellModel.h"
#include "desktop/courses/DeskCourses.h"
#include "events/store/DeskSocial.h"
#include "foundation/Json.h"
#include "localbackend/LocalAccounts.h"
#include "localbackend/LocalBackend.h"
#include "localbackend/LocalEvents.h"
#include "ride/recording/RideRecorder.h"

#include <QQuickItem>

#include <gtest/gtest.h>

namespace tarvik::testing {
namespace {

// What stays on the computer between two launches: the install's settings, the rider's settings
// and rides, and the keychain with the rider registry.
struct Computer {
    std::shared_ptr<KeyValueStore> standard = std::make_shared<InMemoryKeyValueStore>();
    std::shared_ptr<KeyValueStore> ana = std::make_shared<InMemoryKeyValueStore>();
    std::shared_ptr<InMemorySecureStringStore> keychain = std::make_shared<InMemorySecureStringStore>();
    std::shared_ptr<RideHistoryRepository> rides;
};

// One launch of the app on that computer, Ana signed in against the local backend, the home on
// screen.
class Launch {
public:
    Launch(Computer& computer, localbackend::LocalBackend& local, Date now) : local(local)
    {
        accounts.scheduler->setNow(now);
        accounts.keychain = computer.keychain;
        accounts.stores["ana"] = computer.ana;
        if (computer.rides)
            accounts.environments.history = computer.rides;
        else
            computer.rides = accounts.environments.history;
        accounts.adjustEnvironment = [standard = computer.standard](AppEnvironment& environment) {
            environment.standardSettings = standard;
        };
        client = testing_support::directClient(local);
        accounts.backend = client;
        computer.ana->write(AppModel::onboardingCompletedKey, "true");
        auto& riders = accounts.make({rider("ana", std::nullopt, "Ana Berg")});
        model = accounts.model();
        model->velmoraSync().acceptSession({"token", "ana", "ana@example.com"}, std::nullopt);
        model->setPhase(AppModelPhase::ready);
        main = std::make_unique<ShellWindow>(riders);
        main->settle();
        logic = qobject_cast<DesktopHomeLogic*>(main->item("homeView")->property("homeLogic").value<QObject*>());
        talkSocialToLocalBackend(*logic, client, accounts.scheduler);
    }
    ~Launch() { main.reset(); }

    bool shows(const char* name) const { return main->visibleItem(name) != nullptr; }
    void click(const std::string& name)
    {
        QQuickItem* item = main->visibleItem(name.c_str());
        ASSERT_NE(item, nullptr) << name;
        main->click(item);
        main->settle();
    }
    // A ride of a minute that started a minute ago, kept in the history as its recorder keeps it.
    std::string keepRide(const std::string& workoutID)
    {
        const std::string id = "ride-1";
        const Date start = accounts.scheduler->now().addingSeconds(-60);
        const auto startMilliseconds = static_cast<std::int64_t>(start.unixSeconds() * 1000);
        RecordingRide row;
        row.id = id;
        row.name = "Harbour Loop pen";
        row.startMilliseconds = startMilliseconds;
        row.workoutID = workoutID;
        row.dataPath = accounts.environments.recorder->begin(id, startMilliseconds).string();
        for (int second = 1; second <= 60; ++second) {
            RideRecord record;
            record.timestamp = start.addingSeconds(second);
            record.elapsed = second;
            record.sample.powerWatts = 200;
            accounts.environments.recorder->append(record);
        }
        accounts.environments.recorder->finalize();
        accounts.environments.history->startRecording(row);
        RideSummary summary;
        summary.id = id;
        summary.name = row.name;
        summary.startTime = start;
        summary.duration = 60;
        summary.workoutID = workoutID;
        accounts.environments.history->finalizeRecording(id, summary);
        return id;
    }

    localbackend::LocalBackend& local;
    TestAccounts accounts;
    testing_support::RideStorageFolder storage {accounts.environments};
    std::shared_ptr<VelmoraClient> client;
    AppModel* model = nullptr;
    std::unique_ptr<ShellWindow> main;
    DesktopHomeLogic* logic = nullptr;
};

TEST(EventRideRestartJourney, AnEventRidesCardIsOnItsRidePageAfterARestart)
{
    localbackend::LocalBackend local;
    local.get<localbackend::LocalAccounts>().adopt("token", "ana", "ana@example.com");
    Computer computer;
    const Date firstLaunch = Date(800000000);
    auto& events = local.get<localbackend::LocalEvents>();
    events.add({{"id", "pen"},
                {"title", "Harbour Loop pen"},
                {"kind", "group_ride"},
                {"startAt", json::isoDate(firstLaunch.addingSeconds(120))},
                {"minutes", 45},
                {"routeId", DeskCourses::defaultRouteID},
                {"host", Json {{"kind", "user"}, {"user", Json {{"id", "u9"}, {"name", "Lena Voss"}}}}},
                {"visibility", "public"}});
    events.signUp("pen", "ana");

    std::string rideID;
    {
        Launch launch(computer, local, firstLaunch);
        launch.logic->shell()->select(DesktopSection::events);
        launch.main->settle();
        testing_support::await(launch.logic->social()->refresh());
        launch.main->settle();
        QQuickItem* card = launch.main->visibleItem("eventCard.pen");
        ASSERT_NE(card, nullptr);
        auto* join = card->findChild<QQuickItem*>(QStringLiteral("signUp.pen"));
        ASSERT_NE(join, nullptr);
        ASSERT_EQ(join->property("title").toString(), QStringLiteral("Join the pen"));
        launch.main->click(join);
        launch.main->settle();
        ASSERT_TRUE(launch.logic->rideLayer()->showingActiveRide());
        ASSERT_TRUE(launch.logic->shell()->eventRide().event().has_value());
        // The ride the pen opened, as its recording keeps it under the event's workout id.
        rideID = launch.keepRide("event:pen");
    }

    // The next launch, an hour on: the events lists have not loaded and the event is long gone
    // from the backend's lists.
    events.events().clear();
    Launch again(computer, local, firstLaunch.addingSeconds(3600));
    ASSERT_TRUE(again.logic->shell()->select(QStringLiteral("History")));
    again.main->settle();
    ASSERT_TRUE(again.shows("rideHistoryView"));
    again.click("historyRow." + rideID);
    ASSERT_TRUE(again.shows("historyRidePage"));
    ASSERT_TRUE(again.shows("ride.eventCard"));
    EXPECT_EQ(again.main->text("ride.eventTitle"), QStringLiteral("Harbour Loop pen"));
    EXPECT_EQ(again.main->text("ride.eventHost"), QStringLiteral("Hosted by Lena Voss"));
    EXPECT_TRUE(again.main->text("ride.eventMeta").contains(QStringLiteral("Group ride")))
        << again.main->text("ride.eventMeta").toStdString();
    again.main->saveImage(QStringLiteral("event-ride-after-restart-light.png"));
}

// The ride came from another computer: this install never joined the event, so its ridden
// events know nothing of it, and the page asks the home's events store.
TEST(EventRideRestartJourney, ARideJoinedOnAnotherComputerShowsTheEventTheStoreFinds)
{
    localbackend::LocalBackend local;
    local.get<localbackend::LocalAccounts>().adopt("token", "ana", "ana@example.com");
    Computer computer;
    const Date now = Date(800000000);
    local.get<localbackend::LocalEvents>().add({{"id", "pen"},
                                                {"title", "Harbour Loop pen"},
                                                {"kind", "group_ride"},
                                                {"startAt", json::isoDate(now.addingSeconds(-1800))},
                                                {"minutes", 45},
                                                {"routeId", DeskCourses::defaultRouteID},
                                                {"host", Json {{"kind", "user"}, {"user", Json {{"id", "u9"}, {"name", "Lena Voss"}}}}},
                                                {"visibility", "public"}});
    Launch launch(computer, local, now);
    const std::string rideID = launch.keepRide("event:pen");
    EXPECT_FALSE(computer.standard->read("desk.riddenEvents")) << "joined elsewhere";
    testing_support::await(launch.logic->social()->refresh());
    ASSERT_TRUE(launch.logic->shell()->select(QStringLiteral("History")));
    launch.main->settle();
    launch.click("historyRow." + rideID);
    ASSERT_TRUE(launch.shows("historyRidePage"));
    for (int i = 0; i < 10 && !launch.shows("ride.eventCard"); ++i)
        launch.main->settle();
    ASSERT_TRUE(launch.shows("ride.eventCard"));
    EXPECT_EQ(launch.main->text("ride.eventTitle"), QStringLiteral("Harbour Loop pen"));
    EXPECT_EQ(launch.main->text("ride.eventHost"), QStringLiteral("Hosted by Lena Voss"));
    EXPECT_FALSE(computer.standard->read("desk.riddenEvents")) << "what the store found is shown, not kept";
    launch.main->saveImage(QStringLiteral("event-ride-from-another-computer-light.png"));
}

} // namespace
} // namespace tarvik::testing
