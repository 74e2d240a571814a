// Riding into a scheduled group ride, through the real views, rider accounts and models, the local
// backend's events endpoints and its world relay, on virtual time: a rider joins the pen of a
// 45-minute group ride from the events page's join action.

#include "Home/HomeRideLayer.h"

// Before the shell fixture: its `testing` namespace would hide GoogleTest's from this one.
#include "account/client/testing/VelmoraBackendFixture.h"

#include "Home/DesktopHomeLogic.h"
#include "ShellFixture.h"
#include "account/client/testing/DirectBackendLoader.h"
#include "account/client/NetworkDataLoader.h"
#include "desktop/DesktopShellModel.h"
#include "desktop/courses/DeskCourses.h"
#include "events/live/DeskSocialClient.h"
#include "events/store/DeskSocial.h"
#include "foundation/Json.h"
#include "devices/DemoDeviceTrainerService.h"
#include "devices/FakeTrainerService.h"
#include "devices/LocalRememberedDevicesRepository.h"
#include "localbackend/LocalAccounts.h"
#include "localbackend/LocalBackend.h"
#include "localbackend/LocalEvents.h"
#include "localbackend/LocalWorldRelay.h"
#include "ride/controller/ActiveRideController.h"
#include "ride/hud/live/DeskNearbyRidersModel.h"
#include "ride/engine/RideEngine.h"
#include "ride/recording/RideRecorder.h"
#include "training/UserDefaultsFTPRepository.h"
#include "ride/hud/DeskRideViews.h"
#include "world_session/RideWithOthersSetting.h"
#include "training/ZWOCodec.h"
#include "world_session/live/RideSocial.h"

#include <QDateTime>
#include <QQuickItem>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <filesystem>

namespace tarvik::testing {
namespace {

const Date opening = Date(800000000);

// One rider's computer: the app signed in against the local backend, the home on screen, a
// demo trainer.
class RiderApp {
public:
    // `simulationInWorld`: the demo trainer's ride joins the shared world too, as a rider may
    // set it.
    RiderApp(localbackend::LocalBackend& local, const std::string& id, const std::string& name, bool simulationInWorld = false)
        : id(id), folder(std::filesystem::path(::testing::TempDir()) / ("event-ride-start-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" + id))
    {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        accounts.environments.recorder = std::make_shared<RideRecorder>(folder);
        accounts.environments.history = std::make_shared<InMemoryRideHistory>();
        accounts.scheduler->setNow(opening);
        auto& env = accounts.environments;
        env.settings->write(DemoDeviceTrainerService::settingsKey, "true");
        demo = std::make_shared<DemoDeviceTrainerService>(std::make_shared<FakeTrainerService>(), env.settings,
                                                          LocalRememberedDevicesRepository(env.settings), *accounts.scheduler,
                                                          [](double low, double high) { return (low + high) / 2; });
        accounts.adjustEnvironment = [demo = demo](AppEnvironment& environment) {
            environment.trainer = demo;
            environment.demoDevicesRequested = true;
        };
        const auto device = DemoDeviceTrainerService::demoDevices().front();
        LocalRememberedDevicesRepository(env.settings).rememberDetected(device.id, device.name, {DeviceType::trainer});
        const std::string token = "token-" + id;
        local.get<localbackend::LocalAccounts>().adopt(token, id, id + "@example.com");
        // The name the backend gives the rider's account, as the others in the world read it.
        local.get<localbackend::LocalAccounts>().user(id)["profile"]["name"] = name;
        client = testing_support::directClient(local);
        accounts.backend = client;
        accounts.stores[id] = std::make_shared<InMemoryKeyValueStore>();
        accounts.stores[id]->write(AppModel::onboardingCompletedKey, "true");
        if (simulationInWorld) {
            // On the map, which this journey's two windows draw at once, not the 3D world.
            for (const auto& store : {std::shared_ptr<KeyValueStore>(accounts.stores[id]), std::shared_ptr<KeyValueStore>(env.settings)}) {
                store->write(RideWithOthersSetting::simulationKey, "true");
                store->write(std::string(DeskRideViews::viewKey), "map");
            }
        }
        UserDefaultsFTPRepository(accounts.stores[id]).replace(FTPHistory::empty.recording(230, opening.addingSeconds(-86400)));
        auto& riders = accounts.make({rider(id, std::nullopt, name)});
        accounts.waitForRegistry();
        model = accounts.model();
        const VelmoraSession session {token, id, id + "@example.com"};
        model->velmoraSync().acceptSession(session, std::nullopt);
        model->setPhase(AppModelPhase::ready);
        main = std::make_unique<ShellWindow>(riders);
        main->settle();
        logic = qobject_cast<DesktopHomeLogic*>(main->item("homeView")->property("homeLogic").value<QObject*>());
        logic->social()->setService(
            std::make_shared<const DeskSocialClient>(*client),
            [session]() -> std::optional<VelmoraSession> { return session; }, accounts.scheduler);
    }
    ~RiderApp()
    {
        main.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // Joins the event's pen from the events page as the rider does, on a trainer that is on.
    void joinPen(const std::string& event)
    {
        logic->shell()->select(DesktopSection::events);
        main->settle();
        testing_support::await(logic->social()->refresh());
        main->settle();
        QQuickItem* join = main->visibleItem(("signUp." + event).c_str());
        ASSERT_NE(join, nullptr);
        ASSERT_EQ(join->property("title").toString(), QStringLiteral("Join the pen"));
        // The button's own press, as its click gives it (where the events page lays its cards is
        // not this journey's matter).
        const auto listed = logic->social()->event(event);
        ASSERT_TRUE(listed);
        logic->shell()->eventRide().join()(*listed);
        main->settle();
    }
    QString text(const char* name) const
    {
        return main->visibleItem(name) ? main->text(name) : QString();
    }
    double distance() const
    {
        const auto& state = model->activeRide().state();
        return state && state->route ? state->route->distanceMeters : -1;
    }

    std::string id;
    std::filesystem::path folder;
    TestAccounts accounts;
    std::shared_ptr<DemoDeviceTrainerService> demo;
    std::shared_ptr<VelmoraClient> client;
    AppModel* model = nullptr;
    std::unique_ptr<ShellWindow> main;
    DesktopHomeLogic* logic = nullptr;
};

// The 45-minute group ride of the journey, on the local backend and its relay, both keeping the
// riders' time.
void planGroupRide(localbackend::LocalBackend& local, std::shared_ptr<ManualScheduler> scheduler)
{
    auto& events = local.get<localbackend::LocalEvents>();
    events.add({{"id", "harbour"},
                {"title", "Harbour Loop"},
                {"kind", "group_ride"},
                {"startAt", json::isoDate(opening.addingSeconds(90))},
                {"minutes", 45},
                {"detail", "A steady loop of the harbour. Pace 2.0–2.6 W/kg."},
                {"routeId", "ostrel-crit-drovna"},
                {"host", Json {{"kind", "user"}, {"user", Json {{"id", "u9"}, {"name", "Lena Voss"}}}}},
                {"visibility", "public"}});
    events.setClock([scheduler] {
        return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(scheduler->now().unixSeconds() * 1000), QTimeZone::utc());
    });
    local.get<localbackend::LocalWorldRelay>().clock = [scheduler] { return scheduler->now().unixSeconds() * 1000; };
}

TEST(EventRideStartJourney, TheLoadingCardTellsTheEventsLength)
{
    localbackend::LocalBackend local;
    RiderApp ana(local, "ana", "Ana Berg");
    planGroupRide(local, ana.accounts.scheduler);
    local.get<localbackend::LocalEvents>().signUp("harbour", "ana");
    ASSERT_NO_FATAL_FAILURE(ana.joinPen("harbour"));
    ASSERT_TRUE(ana.logic->rideLayer()->showingActiveRide());
    ana.accounts.advance(0.5);
    ana.main->settle();
    ASSERT_NE(ana.main->visibleItem("ride.loading"), nullptr);
    // A group ride is ridden as a free ride of six hours; the card tells the 45 minutes of the
    // event, at a free ride's effort.
    EXPECT_EQ(ana.text("loadingWorkout").toStdString(), "Harbour Loop");
    EXPECT_TRUE(ana.text("loadingDetail").endsWith(QStringLiteral("45m · 19 TSS"))) << ana.text("loadingDetail").toStdString();
}

// The rider rides through the pen and the start on the demo trainer, alone on the course.
void rideThroughTheStart(RiderApp& rider, double seconds)
{
    for (double t = 0; t < seconds; t += 0.5) {
        rider.accounts.advance(0.5);
        rider.main->settle();
        if (QQuickItem* without = rider.main->visibleItem("loadingWithoutWorld"))
            rider.main->click(without);
    }
}

TEST(EventRideStartJourney, AfterTheStartTheGroupPanelTellsThePaceAndTheRidersWattsPerKilo)
{
    localbackend::LocalBackend local;
    RiderApp ana(local, "ana", "Ana Berg");
    planGroupRide(local, ana.accounts.scheduler);
    local.get<localbackend::LocalEvents>().signUp("harbour", "ana");
    // Into the pen 8 s before the start: the call-up holds the rider on the line until then.
    ana.accounts.advance(90 - 8);
    ASSERT_NO_FATAL_FAILURE(ana.joinPen("harbour"));
    rideThroughTheStart(ana, 8 + 4);
    // Four seconds after the start: the panel of the running event, with the event's pace from its
    // detail and the rider's own W/kg from the demo trainer's power.
    ASSERT_NE(ana.main->visibleItem("eventPanel"), nullptr);
    EXPECT_EQ(ana.text("eventPanelStatusLabel").toStdString(), "Pace 2.0–2.6 W/kg");
    EXPECT_TRUE(ana.text("eventPanelStatusValue").startsWith(QStringLiteral("You "))) << ana.text("eventPanelStatusValue").toStdString();
    EXPECT_FALSE(ana.text("eventPanelCheck").isEmpty());
}

// Through a workout together's warm-up in the pen, three minutes before its start: the pen's line
// tells the time its clock shows until the call-up (0:11 to the start line reads "in 0:11", not
// "at 0:30"), and the display's clocks of the time ridden and the time left go on all the while.
TEST(EventRideStartJourney, ThroughTheWarmUpThePensLineAndTheClocksKeepTime)
{
    localbackend::LocalBackend local;
    RiderApp ana(local, "ana", "Ana Berg");
    Workout tempo;
    tempo.name = "Tempo";
    tempo.blocks = {WorkoutBlock::steady(300, 0.6), WorkoutBlock::steady(600, 0.8)};
    auto& events = local.get<localbackend::LocalEvents>();
    events.add({{"id", "tempo"},
                {"title", "Tempo Together"},
                {"kind", "workout_together"},
                {"workout", ZWOCodec::encode(tempo)},
                {"startAt", json::isoDate(opening.addingSeconds(600))},
                {"minutes", 15},
                {"routeId", "ostrel-crit-drovna"},
                {"host", Json {{"kind", "user"}, {"user", Json {{"id", "u9"}, {"name", "Lena Voss"}}}}},
                {"visibility", "public"}});
    auto scheduler = ana.accounts.scheduler;
    events.setClock([scheduler] {
        return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(scheduler->now().unixSeconds() * 1000), QTimeZone::utc());
    });
    events.signUp("tempo", "ana");
    ana.accounts.advance(420);
    ASSERT_NO_FATAL_FAILURE(ana.joinPen("tempo"));
    const auto toStart = [&] { return opening.addingSeconds(600).secondsSince(scheduler->now()); };

    QString elapsed;
    QString remaining;
    int checks = 0;
    // The warm-up in steps of a few seconds, the window settling after each.
    const auto warmUp = [&](double seconds) {
        for (double t = 0; t < seconds - 0.01; t += std::min(2.5, seconds - t)) {
            ana.accounts.advance(std::min(2.5, seconds - t));
            ana.main->settle();
            if (QQuickItem* without = ana.main->visibleItem("loadingWithoutWorld"))
                ana.main->click(without);
        }
    };
    while (toStart() > 41.5) {
        warmUp(std::min(15.0, toStart() - 41));
        if (toStart() < 41.5)
            break;
        SCOPED_TRACE(toStart());
        ASSERT_NE(ana.main->visibleItem("penBanner"), nullptr);
        const QString clock = ana.text("penBannerClock");
        EXPECT_TRUE(ana.text("penWarmUpLine").startsWith(QStringLiteral("You'll be moved to the start in %1.").arg(clock)))
            << clock.toStdString() << " beside " << ana.text("penWarmUpLine").toStdString();
        EXPECT_NE(ana.text("ride.elapsedTime"), elapsed) << "the time ridden stood still";
        EXPECT_NE(ana.text("ride.remainingTime"), remaining) << "the time left stood still";
        elapsed = ana.text("ride.elapsedTime");
        remaining = ana.text("ride.remainingTime");
        ++checks;
    }
    EXPECT_GE(checks, 8);
    ASSERT_NEAR(toStart(), 41, 0.01);
    EXPECT_EQ(ana.text("penBannerClock").toStdString(), "0:11");
    EXPECT_EQ(ana.text("penWarmUpLine").toStdString(), "You'll be moved to the start in 0:11.");
    ana.main->saveImage(QStringLiteral("event-warm-up-line.png"));
}

// Two riders on two computers, each app in its own window, over the one local backend and its
// relay, in one virtual time; `signedUp` are those signed up for the ride from the first.
struct TwoRiders {
    explicit TwoRiders(std::initializer_list<const char*> signedUp = {"ana", "ben"})
    {
        planGroupRide(local, ana.accounts.scheduler);
        for (const char* id : signedUp)
            local.get<localbackend::LocalEvents>().signUp("harbour", id);
    }
    // Both ride on `seconds` in steps of `step`, each window settling after each, without the 3D
    // world where the loading card offers to go on without it.
    void ride(double seconds, double step = 1.0)
    {
        for (double t = 0; t < seconds; t += step) {
            for (RiderApp* rider : {&ana, &ben}) {
                rider->accounts.advance(step);
                rider->main->settle();
                if (QQuickItem* without = rider->main->visibleItem("loadingWithoutWorld"))
                    rider->main->click(without);
            }
        }
    }
    // Waits, on the network only, until `count` riders are in the event's room.
    bool inTheRoom(int count)
    {
        auto& relay = local.get<localbackend::LocalWorldRelay>();
        for (int i = 0; i < 1000 && relay.riders("event:harbour") < count; ++i) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
            // The apps' worlds connect at their social ticks, on virtual time.
            if (i % 100 == 99)
                ride(0.25, 0.25);
        }
        return relay.riders("event:harbour") >= count;
    }
    // Both apps' pen lines end with `count`.
    bool bothRead(const QString& count) const { return ana.text("penWarmUpLine").endsWith(count) && ben.text("penWarmUpLine").endsWith(count); }
    // Both ride on in half seconds, for six at most, until both pen lines end with `count`: each
    // app counts the other once the other's first position has come through the relay.
    void rideUntilBothRead(const QString& count)
    {
        for (int i = 0; i < 12 && !bothRead(count); ++i)
            ride(0.5, 0.5);
    }
    // Seconds to the event's start.
    double toStart() const { return opening.addingSeconds(90).secondsSince(ana.accounts.scheduler->now()); }

    ~TwoRiders() { qunsetenv(NetworkDataLoader::extraCAKey); }

    // The application first: the backend's listening socket is watched by its event loop.
    QApplication& application = shellApplication();
    localbackend::LocalBackend local;
    // The apps' world sockets trust the local backend's own authority, as under make run.
    const bool trusted = qputenv(NetworkDataLoader::extraCAKey, QByteArray::fromStdString(local.caFile().string()));
    RiderApp ana {local, "ana", "Ana Berg", true};
    RiderApp ben {local, "ben", "Ben Kovač", true};
};

// Ana and Ben join the pen shortly before the start: each sees both warming up, both are held on
// the start line through the call-up and let go together at the start, and then each one's group
// panel tells the pace and lists the other.
TEST(EventRideStartJourney, TwoRidersWarmUpTogetherAndAreMovedToTheStartLine)
{
    TwoRiders riders;
    RiderApp& ana = riders.ana;
    RiderApp& ben = riders.ben;
    // Into the pen 40 s before the start, 10 s before the call-up.
    riders.ride(50, 5.0);
    ASSERT_NEAR(riders.toStart(), 40, 0.01);
    ASSERT_NO_FATAL_FAILURE(ana.joinPen("harbour"));
    ASSERT_NO_FATAL_FAILURE(ben.joinPen("harbour"));
    // Both apps reach the relay over the network (a bounded wait on the relay's own count).
    ASSERT_TRUE(riders.inTheRoom(2));
    riders.rideUntilBothRead(QStringLiteral("2 of 2 warming up."));
    ASSERT_GT(riders.toStart(), 30) << "the call-up came first";
    for (RiderApp* rider : {&ana, &ben}) {
        SCOPED_TRACE(rider->id);
        ASSERT_EQ(rider->model->activeRide().status(), ActiveRideController::Status::active);
        EXPECT_EQ(riders.local.get<localbackend::LocalWorldRelay>().riders("event:harbour"), 2);
        EXPECT_TRUE(rider->text("penWarmUpLine").endsWith(QStringLiteral("2 of 2 warming up."))) << rider->text("penWarmUpLine").toStdString();
    }

    // The call-up moves both to the line; they stand there until the start.
    riders.ride(riders.toStart() - 5, 4.0);
    ASSERT_NE(ana.main->visibleItem("penLine"), nullptr);
    const double anaOnTheLine = ana.distance();
    const double benOnTheLine = ben.distance();
    EXPECT_LT(std::abs(anaOnTheLine - benOnTheLine), 30) << anaOnTheLine << " and " << benOnTheLine;
    riders.ride(3, 3.0);
    EXPECT_EQ(ana.distance(), anaOnTheLine);
    EXPECT_EQ(ben.distance(), benOnTheLine);

    // At the start both ride off, and after it the group panel of each lists the other.
    riders.ride(8, 2.0);
    EXPECT_GT(ana.distance(), anaOnTheLine);
    EXPECT_GT(ben.distance(), benOnTheLine);
    for (const auto& [rider, other] : {std::pair {&ana, "Ben"}, std::pair {&ben, "Ana"}}) {
        SCOPED_TRACE(rider->id);
        ASSERT_NE(rider->main->visibleItem("eventPanel"), nullptr);
        EXPECT_EQ(rider->text("eventPanelStatusLabel").toStdString(), "Pace 2.0–2.6 W/kg");
        QQuickItem* group = rider->main->visibleItem("eventPanelRiders");
        ASSERT_NE(group, nullptr) << "no riders in the group panel";
        const auto* model = qobject_cast<DeskNearbyRidersModel*>(group->property("model").value<QObject*>());
        ASSERT_NE(model, nullptr);
        const QList<DeskNearbyRiderLine> rows = model->rows();
        QStringList names;
        for (const DeskNearbyRiderLine& row : rows)
            names << row.name;
        EXPECT_TRUE(names.join(u',').contains(QString::fromLatin1(other))) << names.join(u',').toStdString() << " rows " << rows.size();
    }
    ana.main->saveImage(QStringLiteral("event-ride-two-riders-ana.png"));
}

// Ana signs up and is in the pen before Ben has signed up; Ben then signs up and joins. The count
// Ana's app was given when she joined is one, but with Ben warming up beside her both apps read
// the pen as two of two warming up.
TEST(EventRideStartJourney, ARiderInThePenBeforeTheOtherSignsUpCountsBothWarmingUp)
{
    TwoRiders riders({"ana"});
    RiderApp& ana = riders.ana;
    RiderApp& ben = riders.ben;
    riders.ride(20, 5.0);
    ASSERT_NO_FATAL_FAILURE(ana.joinPen("harbour"));
    riders.ride(10, 2.0);
    ASSERT_EQ(ana.text("penWarmUpLine").toStdString(), "You'll be moved to the start in 0:30.") << "alone in the pen";
    riders.local.get<localbackend::LocalEvents>().signUp("harbour", "ben");
    ASSERT_NO_FATAL_FAILURE(ben.joinPen("harbour"));
    ASSERT_TRUE(riders.inTheRoom(2));
    riders.rideUntilBothRead(QStringLiteral(". 2 of 2 warming up."));
    EXPECT_GT(riders.toStart(), 30) << "the call-up came first";
    EXPECT_TRUE(riders.bothRead(QStringLiteral(". 2 of 2 warming up.")))
        << "Ana: " << ana.text("penWarmUpLine").toStdString() << "; Ben: " << ben.text("penWarmUpLine").toStdString();
}

} // namespace
} // namespace tarvik::testing
