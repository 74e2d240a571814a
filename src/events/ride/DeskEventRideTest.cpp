// Riding an event with the demo trainer in virtual time, the relay of the local backend telling
// the ride presence about the event: the start pen and its camera, the group panel with the pace,
// the finished-ride card, the cancellation notice, and the controller's own rules.
#include "events/ride/DeskEventRide.h"
#include "events/ride/DeskEventRideOverlay.h"

#include "devices/DemoDeviceTrainerService.h"
#include "devices/FakeTrainerService.h"
#include "events/DeskEvent.h"
#include "account/VelmoraSession.h"
#include "account/client/NetworkDataLoader.h"
#include "account/client/VelmoraClient.h"
#include "events/live/DeskSocialClient.h"
#include "events/store/DeskSocial.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "localbackend/LocalAccounts.h"
#include "localbackend/LocalEvents.h"
#include "ride/controller/ActiveRideController.h"
#include "ride/controller/RideSessionStore.h"
#include "ride/engine/testing/RideEngineFixture.h"
#include "ride/recording/InMemoryRideHistory.h"
#include "ride/recording/RideRecorder.h"
#include "world_session/RideWithOthersSetting.h"
#include "world_session/WorldMessage.h"
#include "world_session/live/ActiveRideSocialRide.h"
#include "world_session/live/RideSocial.h"
#include "world_session/live/testing/WorldRelayFixture.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using Camera = DeskEventRideFrame::Camera;

class DeskEventRideTest : public WorldRelayTest {
protected:
    DeskEventRideTest()
    {
        // The relay answers clock probes on the test's clock: on the system clock, a probe
        // answered after virtual seconds have passed moved the event clock back by them.
        relay().clock = [this] { return clock.now().unixSeconds() * 1000; };
        demoStore->write(DemoDeviceTrainerService::settingsKey, "true");
        demo = std::make_shared<DemoDeviceTrainerService>(physical, demoStore, LocalRememberedDevicesRepository(demoStore),
                                                          clock, [](double low, double high) { return (low + high) / 2; });
        ActiveRideController::Services s;
        s.trainer = demo;
        s.recorder = std::make_shared<RideRecorder>();
        s.history = std::make_shared<InMemoryRideHistory>();
        s.sessionStore = std::make_shared<RideSessionStore>(std::make_shared<InMemoryKeyValueStore>());
        s.scheduler = &clock;
        s.routeLoader = [](const std::string& id) { return course(id); };
        controller = std::make_unique<ActiveRideController>(std::move(s));
        socialRide = std::make_unique<ActiveRideSocialRide>(*controller);
        RideSocial::Inputs in;
        in.ride = socialRide.get();
        in.token = [t = token("ann@example.com", "Ann")]() -> std::optional<std::string> { return t; };
        in.refreshSession = [] {};
        auto defaults = std::make_shared<InMemoryKeyValueStore>();
        // The demo trainer's rides are simulations: this rider shares them with the world.
        defaults->write(RideWithOthersSetting::simulationKey, "true");
        in.defaults = defaults;
        in.riderMetadata = [] { return RideSocial::RiderMetadata {75, std::string("EE")}; };
        social = std::make_unique<RideSocial>(std::move(in), backend.baseURL(), factory(), clock);
        rides.connect(controller.get(), social.get(), {});

        DeskEventRideOverlay::Sources sources;
        sources.camera = [this] { return camera; };
        sources.setCamera = [this](VelmoraWorldCamera value) {
            camera = value;
            cameras.push_back(value);
        };
        sources.rows = [this](Date at) {
            const auto& state = controller->state();
            if (!state || !state->route)
                return std::vector<NearbyRiderRow> {};
            return social->nearbyRows(std::nullopt, state->route->distanceMeters, std::nullopt, std::nullopt,
                                      std::nullopt, at);
        };
        sources.wattsPerKg = [this]() -> std::optional<double> {
            const auto& state = controller->state();
            if (!state || !state->latest || !state->latest->powerWatts)
                return std::nullopt;
            return *state->latest->powerWatts / 75.0;
        };
        sources.stop = [this] { ++stops; };
        overlay = std::make_unique<DeskEventRideOverlay>(&rides, std::move(sources), clock);
    }
    ~DeskEventRideTest() override
    {
        overlay.reset();
        social->stop();
    }

    static Route course(const std::string& id)
    {
        Route route = testing::straightRoute(20000, 10);
        route.id = id;
        return route;
    }

    // A signed-up group ride on "alps" starting `in` seconds from now, as the events store has it,
    // and the relay's copy of it in the event's room.
    DeskEvent groupRide(double in, int minutes)
    {
        DeskEvent e;
        e.id = "Spring-1";
        e.title = "Spring Tempo";
        e.kind = DeskEvent::Kind::groupRide;
        e.startsAt = clock.now().addingSeconds(in);
        e.minutes = minutes;
        e.routeID = "alps";
        e.detail = "Pace 2.0–3.0 W/kg";
        e.isGoing = true;
        const double start = e.startsAt.unixSeconds() * 1000;
        relay().setEvent("event:spring-1", Json {{"id", "spring-1"}, {"kind", "group_ride"}, {"startAt", start}, {"endAt", start + minutes * 60000.0}, {"routeId", "alps"}});
        return e;
    }

    // The rider joins: the demo trainer rides the event's workout on its course.
    void join(const DeskEvent& e)
    {
        demo->connect(std::string(DemoDeviceTrainerService::demoTrainerID));
        clock.runDue();
        controller->start(e.rideWorkout(clock.now()), 200, true, course(e.routeID), "event:" + e.id, true);
        clock.runDue();
        rides.enter(e);
        social->start();
        overlay->appear();
        clock.runDue();
    }

    // Joins and waits (in real time, virtual time standing still) for the relay's word on the
    // event to reach the presence.
    bool joinAndHear(const DeskEvent& e)
    {
        join(e);
        clock.advance(0.5);
        return wait([&] { return social->session().event().has_value(); });
    }

    std::shared_ptr<InMemoryKeyValueStore> demoStore = std::make_shared<InMemoryKeyValueStore>();
    std::shared_ptr<FakeTrainerService> physical = std::make_shared<FakeTrainerService>();
    std::shared_ptr<DemoDeviceTrainerService> demo;
    std::unique_ptr<ActiveRideController> controller;
    std::unique_ptr<ActiveRideSocialRide> socialRide;
    std::unique_ptr<RideSocial> social;
    DeskEventRide rides;
    std::unique_ptr<DeskEventRideOverlay> overlay;
    VelmoraWorldCamera camera = VelmoraWorldCamera::chase;
    std::vector<VelmoraWorldCamera> cameras;
    int stops = 0;
};

TEST_F(DeskEventRideTest, AGroupRideIsRiddenFromThePenToItsEnd)
{
    const DeskEvent e = groupRide(40, 1);
    ASSERT_TRUE(joinAndHear(e)) << "the relay tells the room its event";
    EXPECT_EQ(social->eventID(), std::optional<std::string>("Spring-1"));
    pump(0.5);

    // The warm-up: the pen over the world, the riders in the pen, the world camera untouched.
    EXPECT_EQ(overlay->shown(), "layer");
    ASSERT_TRUE(overlay->penEvent().event);
    EXPECT_EQ(overlay->penEvent().title(), "Spring Tempo");
    EXPECT_EQ(overlay->penEvent().event->startsAt, e.startsAt);
    EXPECT_EQ(overlay->part(), overlay->shownRows().empty() ? "none" : "riders");
    EXPECT_EQ(overlay->warming(), std::max<int>(1, static_cast<int>(overlay->shownRows().size())));
    EXPECT_TRUE(cameras.empty());

    // The call-up: the overview of the start from 30 s to 25 s before it, each change once.
    pump(9); // 30 s to go
    EXPECT_TRUE(cameras.empty());
    pump(0.5);
    EXPECT_EQ(cameras, (std::vector {VelmoraWorldCamera::overview}));
    pump(4.5); // 25 s to go
    EXPECT_EQ(cameras, (std::vector {VelmoraWorldCamera::overview, VelmoraWorldCamera::chase}));
    pump(10);
    EXPECT_EQ(cameras.size(), 2u);

    // The start: the group panel with the time left and the pace against the rider's W/kg.
    pump(16);
    ASSERT_EQ(overlay->part(), "panel");
    const DeskEventPanelCard panel = overlay->panel();
    EXPECT_EQ(panel.eyebrow, "Group ride · Kept together");
    EXPECT_EQ(panel.title, "Spring Tempo");
    EXPECT_EQ(panel.clock, "0:59");
    EXPECT_EQ(panel.icon, "riders");
    const DeskEventPanelStatusLine status = panel.status;
    EXPECT_EQ(status.label, QString::fromUtf8("Pace 2.0\u20133.0 W/kg"));
    EXPECT_FALSE(status.dropped);
    EXPECT_TRUE(status.value.startsWith("You ")) << "the demo trainer gives a W/kg";
    EXPECT_FALSE(status.check.isEmpty());
    EXPECT_EQ(controller->status(), ActiveRideController::Status::active);

    // The set length runs out: the finished-ride card; keep riding leaves the event, the ride goes on.
    pump(60);
    ASSERT_EQ(overlay->part(), "done");
    EXPECT_EQ(overlay->done().eyebrow, "Group ride · Done");
    EXPECT_TRUE(overlay->done().line.startsWith("1 min"));
    overlay->endRide();
    EXPECT_EQ(stops, 1);
    overlay->keepRiding();
    EXPECT_FALSE(rides.hasEvent());
    EXPECT_FALSE(social->eventID()) << "the presence leaves the event at once";
    pump(0.5);
    EXPECT_EQ(overlay->shown(), "none");
    EXPECT_EQ(controller->status(), ActiveRideController::Status::active);
}

// A group ride is ridden as an open-ended free ride, so the ride's own planned length is not the
// event's: joining notes the event's length in the ride area, in minutes or laps.
TEST_F(DeskEventRideTest, JoiningNotesTheEventsOwnLength)
{
    std::vector<std::string> lines;
    rides.noteRide = [&lines](const std::string& line) { lines.push_back(line); };
    const DeskEvent e = groupRide(40, 45);
    join(e);
    EXPECT_GT(controller->state()->total, 45 * 60.0) << "the ride itself is open-ended";
    EXPECT_EQ(lines, (std::vector<std::string> {"event group_ride length=45min"}));

    struct Case {
        DeskEvent::Kind kind;
        std::optional<int> minutes;
        std::optional<int> laps;
        const char* line;
    };
    for (const Case& c : {Case {DeskEvent::Kind::workoutTogether, 60, std::nullopt, "event workout_together length=60min"},
                          Case {DeskEvent::Kind::race, std::nullopt, 3, "event race length=3 laps"},
                          Case {DeskEvent::Kind::groupRide, std::nullopt, std::nullopt, "event group_ride length=none"}}) {
        DeskEvent other = e;
        other.kind = c.kind;
        other.minutes = c.minutes;
        other.laps = c.laps;
        EXPECT_EQ(DeskEventRide::enteredLine(other), c.line);
    }
}

TEST_F(DeskEventRideTest, TheHostCancellingShowsANoticeForEightSecondsAndTheRideGoesOn)
{
    ASSERT_TRUE(joinAndHear(groupRide(300, 45)));
    pump(1);
    ASSERT_EQ(overlay->shown(), "layer");

    relay().cancelEvent("event:spring-1");
    ASSERT_TRUE(wait([&] { return social->session().eventCancelled(); }));
    pump(0.5);
    EXPECT_EQ(overlay->shown(), "notice");
    EXPECT_EQ(overlay->cancelledTitle(), "Spring Tempo");
    EXPECT_FALSE(rides.hasEvent());
    EXPECT_FALSE(social->eventID());
    pump(7);
    EXPECT_EQ(overlay->shown(), "notice");
    pump(1);
    EXPECT_EQ(overlay->shown(), "none");
    EXPECT_FALSE(rides.cancelled());
    EXPECT_EQ(controller->status(), ActiveRideController::Status::active);
}

TEST_F(DeskEventRideTest, TheRelaysTimesMoveTheEventWhenItsIdMatchesInAnyCase)
{
    DeskEvent e = groupRide(600, 45);
    rides.enter(e);
    const Date ten = Date::fromUnix(1800000000);
    WorldEventInfo info {"SPRING-1", "group_ride", ten.unixSeconds() * 1000, ten.unixSeconds() * 1000 + 89.5 * 60000, "alps", {}};
    rides.follow(info, false);
    ASSERT_TRUE(rides.event());
    EXPECT_EQ(rides.event()->startsAt, ten);
    EXPECT_EQ(rides.event()->minutes, std::optional<int>(90)) << "halves go up";

    info.id = "other";
    info.startAt += 60000;
    rides.follow(info, false);
    EXPECT_EQ(rides.event()->startsAt, ten);

    DeskEvent laps = e;
    laps.minutes.reset();
    laps.laps = 3;
    rides.enter(laps);
    info.id = "spring-1";
    rides.follow(info, false);
    EXPECT_EQ(rides.event()->startsAt, ten.addingSeconds(60));
    EXPECT_FALSE(rides.event()->minutes) << "an event in laps keeps no minutes";

    rides.setEvent(std::nullopt);
    rides.follow(std::nullopt, true);
    EXPECT_FALSE(rides.cancelled()) << "a cancellation without an event changes nothing";
}

TEST_F(DeskEventRideTest, TheCameraAndTheReleaseAreEdges)
{
    // Joined with 20 s to go: no overview and no release.
    rides.enter(groupRide(20, 45));
    for (int i = 0; i < 100; ++i)
        EXPECT_FALSE(rides.tick(clock.now().addingSeconds(i * 0.25)).camera);

    // Present at 30 s: the overview on the first tick below 30 s, the release at 25 s.
    DeskEventRide fresh;
    DeskEvent e = groupRide(40, 45);
    fresh.enter(e);
    std::vector<std::pair<double, Camera>> seen;
    for (double left = 35; left > 20; left -= 0.25)
        if (const auto camera = fresh.tick(e.startsAt.addingSeconds(-left)).camera)
            seen.emplace_back(left, *camera);
    EXPECT_EQ(seen, (std::vector<std::pair<double, Camera>> {{29.75, Camera::overview}, {25, Camera::release}}));

    // An event that goes while the overview shows releases it on that frame.
    fresh.enter(e);
    EXPECT_FALSE(fresh.tick(e.startsAt.addingSeconds(-50)).camera);
    EXPECT_EQ(fresh.tick(e.startsAt.addingSeconds(-28)).camera, Camera::overview);
    fresh.setEvent(std::nullopt);
    EXPECT_EQ(fresh.tick(e.startsAt.addingSeconds(-27)).camera, Camera::release);
    EXPECT_FALSE(fresh.tick(e.startsAt.addingSeconds(-26)).camera);
}

TEST_F(DeskEventRideTest, RidingAndBusyFollowTheRide)
{
    const DeskEvent e = groupRide(300, 45);
    DeskEvent other = e;
    other.id = "autumn-2";
    EXPECT_FALSE(rides.isRiding(e));
    EXPECT_FALSE(rides.isBusy(e)) << "no ride is active";
    join(e);
    EXPECT_TRUE(rides.isRiding(e));
    EXPECT_FALSE(rides.isBusy(e));
    EXPECT_TRUE(rides.isBusy(other));
    EXPECT_TRUE(controller->canSkip()) << "a group ride may skip steps";
    DeskEvent together = e;
    together.kind = DeskEvent::Kind::workoutTogether;
    rides.enter(together);
    EXPECT_FALSE(controller->canSkip());
}

// An event the backend lists, joined without the relay being told anything: its room knows the
// event's times from the backend, so the ride follows it like any other.
TEST_F(DeskEventRideTest, ARoomOfTheBackendsEventKnowsItsTimes)
{
    const QDateTime start = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(clock.now().unixSeconds()) + 120, Qt::UTC);
    backend.get<localbackend::LocalEvents>().add(Json {{"id", "Harbour-7"}, {"title", "Harbour Loop"}, {"kind", "group_ride"}, {"startAt", start.toString(Qt::ISODateWithMs).toStdString()}, {"minutes", 50}, {"routeId", "alps"}, {"visibility", "public"}, {"keepTogether", false}, {"host", Json {{"kind", "tarvik"}}}});
    DeskEvent e;
    e.id = "Harbour-7";
    e.title = "Harbour Loop";
    e.startsAt = clock.now().addingSeconds(300); // the list was read before the host moved it
    e.minutes = 45;
    e.routeID = "alps";
    e.isGoing = true;
    ASSERT_TRUE(joinAndHear(e));
    const WorldEventInfo& info = *social->session().event();
    EXPECT_EQ(info.id, "Harbour-7");
    EXPECT_DOUBLE_EQ(info.startAt, start.toMSecsSinceEpoch());
    EXPECT_DOUBLE_EQ(info.endAt - info.startAt, 50 * 60000.0);
    EXPECT_EQ(info.keepTogether, std::optional<bool>(false));
    pump(0.5);
    ASSERT_TRUE(rides.event());
    EXPECT_EQ(rides.event()->startsAt, Date::fromUnix(static_cast<double>(start.toSecsSinceEpoch()))) << "the relay's start wins";
    EXPECT_EQ(rides.event()->minutes, std::optional<int>(50));
}

// After a relaunch the restored ride names its event; the controller takes it up from the events
// store once that has loaded from the backend, while the ride goes on.
TEST_F(DeskEventRideTest, ARestoredRideTakesUpItsEventOnceTheListsHaveLoaded)
{
    auto& events = backend.get<localbackend::LocalEvents>();
    events.setClock([this] {
        return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(clock.now().unixSeconds() * 1000), Qt::UTC);
    });
    const QDateTime start = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(clock.now().unixSeconds()) - 300, Qt::UTC);
    events.add(Json {{"id", "harbour-7"}, {"title", "Harbour Loop"}, {"kind", "group_ride"}, {"startAt", start.toString(Qt::ISODateWithMs).toStdString()}, {"minutes", 60}, {"routeId", "alps"}, {"visibility", "public"}, {"host", Json {{"kind", "tarvik"}}}});
    const Json made = backend.get<localbackend::LocalAccounts>().newSession("bo@example.com");
    const VelmoraSession bo {made["token"], made["userID"], made["email"]};
    events.signUp("harbour-7", bo.userID);
    auto loader = std::make_shared<NetworkDataLoader>(NetworkDataLoader::certificates(QString::fromStdString(backend.caFile().string())));
    auto client = std::make_shared<VelmoraClient>(backend.baseURL(), loader);
    DeskSocial lists;
    lists.setService(
        std::make_shared<const DeskSocialClient>(*client), [bo]() -> std::optional<VelmoraSession> { return bo; },
        std::shared_ptr<Scheduler>(std::shared_ptr<void>(), &clock));

    DeskEvent ride = groupRide(0, 60);
    join(ride);
    rides.setEvent(std::nullopt); // the relaunch: the ride came back, the event ride did not
    controller->restoredEventID = "harbour-7";
    rides.resume(lists);
    for (int i = 0; i < 400 && !rides.hasEvent(); ++i)
        pump(0.5);
    ASSERT_TRUE(rides.event()) << "the store loaded and the event was found";
    EXPECT_EQ(rides.event()->id, "harbour-7");
    EXPECT_EQ(rides.event()->title, "Harbour Loop");
    EXPECT_EQ(social->eventID(), std::optional<std::string>("harbour-7")) << "the presence is in it";
    EXPECT_EQ(controller->status(), ActiveRideController::Status::active);
}

// The display going away keeps the event while its ride is underway, and lets it go after.
TEST_F(DeskEventRideTest, LeavingTheRideScreenKeepsTheEventOnlyWhileTheRideIsUnderway)
{
    join(groupRide(300, 45));
    pump(1);
    overlay->disappear();
    EXPECT_FALSE(overlay->isDriving());
    EXPECT_TRUE(rides.hasEvent()) << "the ride is still active";
    overlay->appear();
    controller->stop();
    for (int i = 0; i < 40 && controller->underway(); ++i)
        pump(0.5);
    ASSERT_FALSE(controller->underway());
    overlay->disappear();
    EXPECT_FALSE(rides.hasEvent());
    EXPECT_FALSE(social->eventID());
}

} // namespace
} // namespace tarvik
