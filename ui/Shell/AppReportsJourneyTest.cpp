// What the app tells the services behind it while a rider uses it, through the real views, rider
// accounts and models and the local backend's own endpoints, on virtual time: the shared library
// counts a real ride of one of its workouts, and the usage events the rider's taps, sheets,
// uploads and onboarding send reach the analytics ingestion when the rider opted in.

#include "Home/DesktopHomeLogic.h"
#include "JourneyFixture.h"

#include "account/client/testing/DirectBackendLoader.h"
#include "app/testing/AppEnvironmentTestFixture.h"
#include "devices/FakeTrainerService.h"
#include "devices/LocalRememberedDevicesRepository.h"
#include "diagnostics/live/RideAnalytics.h"
#include "foundation/Json.h"
#include "foundation/qt/TaskHandle.h"
#include "library/RemoteLibraryRepository.h"
#include "localbackend/LocalBackend.h"
#include "localbackend/LocalLibrary.h"
#include "localbackend/LocalSupport.h"
#include "ride/controller/ActiveRideController.h"
#include "training/ZWOCodec.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tarvik::testing {
namespace {

// One rider, Ana, signed in on the local backend, whose app reports to it: the shared library and
// the analytics ingestion there, the demo trainer beside a fake physical one, ride storage, and
// the rider's usage-data consent as the test sets it.
struct Reporting : SignedInRiderApp {
    enum class Trainer { demo,
                         physical };
    struct Setup {
        bool onboarded = true;
        bool consented = true;
        Trainer trainer = Trainer::demo;
    };

    explicit Reporting(Setup given)
        : SignedInRiderApp({.folder = "app-reports-", .demoTrainer = given.trainer == Trainer::demo, .onboarded = given.onboarded}),
          setup(given)
    {
        loader = std::make_shared<testing_support::DirectBackendLoader>(backend);
        library = std::make_shared<RemoteLibraryRepository>(QUrl(backend.get<localbackend::LocalLibrary>().baseURL()), loader);
        analytics = std::make_shared<RideAnalytics>(
            RideAnalytics::Settings {"phc_reports", backend.url(QStringLiteral("analytics/batch")), folder.path / "data"}, loader,
            accounts.scheduler);
        physical = accounts.environments.trainer;
        adjust = [this](AppEnvironment& environment, const RiderSpace& space) {
            // The account sync reads the rides it uploads from the history.
            environment.velmoraSync = std::make_shared<testing_support::CountingRideSync>(space.secure, space.store, history,
                                                                                          accounts.backend, accounts.scheduler);
            environment.remoteLibrary = library;
            environment.libraryWriter = library;
            environment.analytics = analytics;
        };
        Workout tempo;
        tempo.name = "Library tempo";
        tempo.blocks = {WorkoutBlock::steady(300, 0.6), WorkoutBlock::steady(600, 0.8)};
        backend.get<localbackend::LocalLibrary>().add(
            Json {{"id", "lib-tempo"}, {"content", ZWOCodec::encode(tempo)}, {"author", "Velmora"}, {"visibility", "public"}});
    }

    // The accounts and the window, with Ana's rider open.
    void open()
    {
        if (setup.consented)
            store->write(UsageAnalytics::consentKey, "true");
        if (setup.trainer == Trainer::demo) {
            if (setup.onboarded)
                rememberDemoTrainer();
        } else {
            LocalRememberedDevicesRepository(accounts.environments.settings).rememberDetected("kickr", "KICKR", {DeviceType::trainer});
            physical->connect("kickr");
        }
        SignedInRiderApp::open();
        if (::testing::Test::HasFatalFailure())
            return;
        run(1);
        setCheckingAccount(*model, false);
        run(1);
    }

    // The library's own workout through its sheet and the course step onto the bike.
    void rideTheLibraryWorkout()
    {
        run(2);
        ASSERT_TRUE(shows("workoutCard.remote:lib-tempo")) << "the library lists the shared workout";
        click("workoutCard.remote:lib-tempo");
        click("sheetStart");
        ASSERT_TRUE(shows("courseStep"));
        run(0.5);
        click("startRide");
        run(6);
        ASSERT_EQ(model->activeRide().status(), ActiveRideController::Status::active);
    }

    // A kept ride of a minute in the history, as an earlier run of the app left it.
    void keepRide(const std::string& id) { testing::keepRide(*history, rides, {.id = id, .start = Date(800000000)}); }

    // The usage events the ingestion holds once the client's next batch has gone.
    std::vector<Json> events(const std::string& name)
    {
        run(AnalyticsClient::flushSeconds + 1);
        std::vector<Json> found;
        for (const auto& event : backend.get<localbackend::LocalSupport>().events())
            if (event["event"] == name)
                found.push_back(event);
        return found;
    }

    Setup setup;
    std::shared_ptr<UrlDataLoading> loader;
    std::shared_ptr<RemoteLibraryRepository> library;
    std::shared_ptr<RideAnalytics> analytics;
    std::shared_ptr<FakeTrainerService> physical;
};

TEST(AppReportsJourney, ARealRideOfALibraryWorkoutCountsOneStartThereAndASimulatedOneNone)
{
    struct Case {
        const char* name;
        Reporting::Trainer trainer;
        int starts;
    };
    for (const Case& c : {Case {"on the rider's own trainer", Reporting::Trainer::physical, 1},
                          Case {"on the demo trainer", Reporting::Trainer::demo, 0}}) {
        SCOPED_TRACE(c.name);
        Reporting app({.trainer = c.trainer});
        ASSERT_NO_FATAL_FAILURE(app.open());
        ASSERT_NO_FATAL_FAILURE(app.rideTheLibraryWorkout());
        EXPECT_EQ(app.model->activeRide().isSimulation(), c.trainer == Reporting::Trainer::demo);
        app.run(10);
        const Json& stored = app.backend.get<localbackend::LocalLibrary>().workouts()["lib-tempo"];
        EXPECT_EQ(stored.value("starts", 0), c.starts);
        const auto reports = app.backend.requestsTo("POST", QStringLiteral("library/workouts/lib-tempo/start"));
        ASSERT_EQ(reports.size(), static_cast<std::size_t>(c.starts));
        if (!reports.empty())
            EXPECT_EQ(reports.front().header("x-velmora-install").toStdString(), app.model->environment().installIdentity.identifier());
    }
}

TEST(AppReportsJourney, WhatTheRiderDoesReachesTheAnalyticsIngestionAsItsUsageEvent)
{
    struct Case {
        const char* name;
        Reporting::Setup setup;
        std::function<void(Reporting&)> act;
        std::string event;
        Json properties; // each must be there with this value
    };
    const std::vector<Case> cases {
        {"a tap on a kit button", {}, [](Reporting& app) { app.click("libraryCreate"); }, "ui_tap", Json {{"id", "library.create"}, {"screen", "library"}}},
        {"a workout's sheet opened", {}, [](Reporting& app) {
             app.run(2);
             app.click("workoutCard.remote:lib-tempo");
             EXPECT_TRUE(app.shows("workoutSheet"));
         },
         "workout_viewed",
         Json {{"mode", "workout"}, {"visibility", "public"}, {"workout_id", "lib-tempo"}}},
        {"a ride started on the rider's own trainer", {.trainer = Reporting::Trainer::physical}, [](Reporting& app) { app.rideTheLibraryWorkout(); }, "ride_started", Json {{"mode", "workout"}, {"planned_min", 15}}},
        {"a ride uploaded", {}, [](Reporting& app) {
             app.keepRide("kept-1");
             app.model->velmoraSync().enqueue("kept-1", std::nullopt);
             auto pass = TaskHandle<>(app.model->velmoraSync().retryPending());
             app.run(5);
             EXPECT_TRUE(pass.isFinished());
             EXPECT_EQ(app.model->velmoraSync().outbox().uploaded.count("kept-1"), 1u)
                 << app.model->velmoraSync().lastError().value_or("") << " pending " << app.model->velmoraSync().outbox().pending.size()
                 << " requests " << [&] { std::string t; for (const auto& r : app.backend.requests()) t += r.method.toStdString() + " " + r.path.toStdString() + "; "; return t; }();
         },
         "upload_result",
         Json {{"destination", "velmora"}, {"ok", true}, {"error_class", "none"}}},
        {"a ride the backend refused", {}, [](Reporting& app) {
             app.keepRide("kept-2");
             app.backend.fail("GET", QStringLiteral("v1/activities/upload-capabilities"), localbackend::LocalFault {.status = 401});
             app.model->velmoraSync().enqueue("kept-2", std::nullopt);
             auto pass = TaskHandle<>(app.model->velmoraSync().retryPending());
             app.run(5);
             EXPECT_TRUE(pass.isFinished());
             app.backend.clearFaults();
         },
         "upload_result",
         Json {{"destination", "velmora"}, {"ok", false}, {"error_class", "auth"}}},
        {"onboarding finished with usage data shared", {.onboarded = false, .consented = false}, [](Reporting& app) {
             app.run(4);
             ASSERT_TRUE(app.shows("trainerStep"));
             QQuickItem* trainerRow = app.main->visibleItem("deviceRow-velmora-demo-trainer");
             ASSERT_NE(trainerRow, nullptr);
             for (auto* candidate : app.main->items("pairButton"))
                 if (trainerRow->isAncestorOf(candidate))
                     app.main->click(candidate);
             app.run(5);
             app.click("continueButton");
             app.run(1);
             app.click("weightChip");
             app.click("editorDone");
             app.click("ftpChip");
             app.click("level-regular");
             app.click("editorDone");
             // The switch is at the foot of the step, under the start button: the rider tabs to
             // it and turns it on with the space bar.
             QQuickItem* toggle = app.main->visibleItem("analyticsSwitch");
             ASSERT_NE(toggle, nullptr);
             toggle->forceActiveFocus(Qt::TabFocusReason);
             app.main->key(Qt::Key_Space);
             ASSERT_TRUE(app.model->analyticsEnabled());
             app.click("lookAroundFirst");
             app.run(2);
             EXPECT_EQ(app.model->phase(), AppModel::Phase::ready);
         },
         "onboarding_completed",
         Json::object()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reporting app(c.setup);
        ASSERT_NO_FATAL_FAILURE(app.open());
        ASSERT_NO_FATAL_FAILURE(c.act(app));
        const auto sent = app.events(c.event);
        EXPECT_EQ(sent.size(), 1u) << c.event;
        if (sent.size() != 1)
            continue;
        EXPECT_EQ(sent.front()["api_key"], "phc_reports");
        for (const auto& [key, value] : c.properties.items())
            EXPECT_EQ(sent.front()["properties"].value(key, Json()), value) << key;
    }
}

TEST(AppReportsJourney, WithoutConsentNothingTheRiderDoesIsSent)
{
    Reporting app({.consented = false});
    ASSERT_NO_FATAL_FAILURE(app.open());
    app.click("libraryCreate");
    app.run(AnalyticsClient::flushSeconds + 1);
    EXPECT_TRUE(app.backend.requestsTo("POST", QStringLiteral("analytics/batch")).empty());
}

} // namespace
} // namespace tarvik::testing
