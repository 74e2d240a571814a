// What the app tells the services behind it while a rider uses it, through the real views, rider
// accounts and models and the local backend's own endpoints, on virtual time: the shared library
// counts a real ride of one of its workouts, and the usage events the rider's taps, sheets,
// uploads and onboarding send reach the analytics ingestion when the rider opted in.

#include "DesktopHomeLogic.h"
#include "ShellFixture.h"

#include "account/client/DirectBackendLoader.h"
#include "app/AppEnvironmentTestFixture.h"
#include "app/RiderRegistry.h"
#include "devices/DemoDeviceTrainerService.h"
#include "devices/FakeTrainerService.h"
#include "diagnostics/live/RideAnalytics.h"
#include "foundation/Json.h"
#include "foundation/qt/TaskHandle.h"
#include "library/RemoteLibraryRepository.h"
#include "localbackend/LocalAccounts.h"
#include "localbackend/LocalBackend.h"
#include "localbackend/LocalLibrary.h"
#include "localbackend/LocalSupport.h"
#include "ride/controller/ActiveRideController.h"
#include "ride/recording/InMemoryRideHistory.h"
#include "ride/recording/RideRecorder.h"
#include "storage/ScopedSecureStringStore.h"
#include "training/RiderWeightUnit.h"
#include "training/UserDefaultsFTPRepository.h"
#include "training/ZWOCodec.h"

#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tarvik::testing {
namespace {

using localbackend::LocalBackend;

// One rider, Ana, signed in on the local backend, whose app reports to it: the shared library and
// the analytics ingestion there, the demo trainer beside a fake physical one, ride storage, and
// the rider's usage-data consent as the test sets it.
struct Reporting {
    enum class Trainer { demo, physical };
    struct Setup {
        bool onboarded = true;
        bool consented = true;
        Trainer trainer = Trainer::demo;
    };

    explicit Reporting(Setup given) : setup(given)
    {
        RiderWeightUnit::setImperialForTesting(false);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        loader = std::make_shared<testing_support::DirectBackendLoader>(backend);
        memory.backend = testing_support::directClient(backend);
        recorder = std::make_shared<RideRecorder>(folder / "rides");
        library = std::make_shared<RemoteLibraryRepository>(QUrl(backend.get<localbackend::LocalLibrary>().baseURL()), loader);
        analytics = std::make_shared<RideAnalytics>(
            RideAnalytics::Settings {"phc_reports", backend.url(QStringLiteral("analytics/batch")), folder / "data"}, loader,
            memory.scheduler);
        physical = memory.environments.trainer;
        demo = std::make_shared<DemoDeviceTrainerService>(physical, demoSettings,
                                                          LocalRememberedDevicesRepository(memory.environments.settings),
                                                          *memory.scheduler, [](double low, double high) { return (low + high) / 2; });
        Workout tempo;
        tempo.name = "Library tempo";
        tempo.blocks = {WorkoutBlock::steady(300, 0.6), WorkoutBlock::steady(600, 0.8)};
        backend.get<localbackend::LocalLibrary>().add(
            Json {{"id", "lib-tempo"}, {"content", ZWOCodec::encode(tempo)}, {"author", "Velmora"}, {"visibility", "public"}});
    }
    ~Reporting()
    {
        main.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // The accounts and the window, with Ana's rider open.
    void open()
    {
        auto store = std::make_shared<InMemoryKeyValueStore>();
        if (setup.onboarded) {
            store->write(AppModel::onboardingCompletedKey, "true");
            UserDefaultsFTPRepository(store).replace(FTPHistory::empty.recording(230, Date(790000000)));
        }
        if (setup.consented)
            store->write(UsageAnalytics::consentKey, "true");
        memory.stores["ana"] = store;
        if (setup.trainer == Trainer::demo) {
            demo->setDemoEnabled(true);
            const auto device = DemoDeviceTrainerService::demoDevices().front();
            if (setup.onboarded)
                LocalRememberedDevicesRepository(memory.environments.settings).rememberDetected(device.id, device.name, {DeviceType::trainer});
        } else {
            LocalRememberedDevicesRepository(memory.environments.settings).rememberDetected("kickr", "KICKR", {DeviceType::trainer});
            physical->connect("kickr");
        }

        RiderAccounts::Seams seams;
        seams.space = [this](const RiderProfile* profile) {
            RiderSpace space;
            const std::string id = profile ? profile->id : std::string("shared");
            auto& kept = memory.stores[id];
            if (!kept)
                kept = std::make_shared<InMemoryKeyValueStore>();
            space.store = kept;
            space.secure = std::make_shared<ScopedSecureStringStore>(memory.keychain, "rider." + id + ".");
            return space;
        };
        seams.makeModel = [this](const RiderSpace& space) {
            AppEnvironment environment = memory.environments(space, memory.backend);
            environment.rideRecorder = recorder;
            environment.rideHistory = history;
            // The account sync reads the rides it uploads from the history.
            environment.velmoraSync = std::make_shared<testing_support::CountingRideSync>(space.secure, space.store, history,
                                                                                          memory.backend, memory.scheduler);
            environment.remoteLibrary = library;
            environment.libraryWriter = library;
            environment.analytics = analytics;
            if (setup.trainer == Trainer::demo) {
                environment.trainer = demo;
                environment.demoDevicesRequested = true;
            }
            auto made = AppModel::make(std::move(environment), memory.backend);
            memory.models.push_back(made);
            return made;
        };
        seams.history = [](const auto&, const auto&) { return std::vector<RideSummary> {}; };
        seams.scheduler = memory.scheduler;
        seams.clock = memory.scheduler;
        RiderRegistry {{rider("ana", std::nullopt, "Ana Berg")}, std::nullopt}.save(*memory.keychain);
        memory.accounts = std::make_unique<RiderAccounts>(memory.keychain, std::nullopt, memory.backend,
                                                          InstallIdentity {memory.keychain}, seams);
        model = memory.accounts->model();
        ASSERT_NE(model, nullptr);
        const Json made = backend.get<localbackend::LocalAccounts>().newSession("ana@example.com");
        session = {made["token"].get<std::string>(), made["userID"].get<std::string>(), made["email"].get<std::string>()};
        model->velmoraSync().acceptSession(session, std::nullopt);
        if (setup.onboarded)
            model->setPhase(AppModelPhase::ready);
        main = std::make_unique<ShellWindow>(*memory.accounts);
        main->settle();
        run(1);
        setCheckingAccount(*model, false);
        run(1);
    }

    // Virtual time in half-second steps, the window following each.
    void run(double seconds)
    {
        for (double t = 0; t < seconds; t += 0.5) {
            memory.advance(std::min(0.5, seconds - t));
            main->settle();
        }
    }
    void click(const char* name)
    {
        QQuickItem* item = main->visibleItem(name);
        ASSERT_NE(item, nullptr) << name;
        main->click(item);
        main->settle();
    }
    bool shows(const char* name) const { return main->visibleItem(name) != nullptr; }
    DesktopHomeLogic* home() const
    {
        QQuickItem* view = main->item("homeView");
        return view ? qobject_cast<DesktopHomeLogic*>(view->property("homeLogic").value<QObject*>()) : nullptr;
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
    void keepRide(const std::string& id)
    {
        RideRecorder writer(folder / "rides");
        RecordingRide row;
        row.id = id;
        row.name = "Morning ride";
        row.startMilliseconds = 978307200000LL + 800000000000LL;
        row.dataPath = writer.begin(id, row.startMilliseconds).string();
        row.ftp = 230;
        std::vector<RideRecord> records;
        const Date start(800000000);
        for (int i = 0; i < 60; ++i) {
            RideRecord r;
            r.timestamp = start.addingSeconds(i + 1);
            r.elapsed = i + 1;
            r.sample.powerWatts = 200;
            r.sample.cadenceRPM = 90;
            writer.append(r);
            records.push_back(r);
        }
        writer.finalize();
        history->startRecording(row);
        RideSummary summary = RideSummary::fromRecords(id, "Morning ride", records, 230, start);
        summary.distanceKM = 1.5;
        history->finalizeRecording(id, summary);
        history->setPendingReview(id, false);
    }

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
    std::filesystem::path folder = std::filesystem::path(::testing::TempDir())
        / ("app-reports-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    LocalBackend backend;
    TestAccounts memory;
    std::shared_ptr<UrlDataLoading> loader;
    std::shared_ptr<RideRecorder> recorder;
    std::shared_ptr<InMemoryRideHistory> history = std::make_shared<InMemoryRideHistory>();
    std::shared_ptr<RemoteLibraryRepository> library;
    std::shared_ptr<RideAnalytics> analytics;
    std::shared_ptr<FakeTrainerService> physical;
    std::shared_ptr<KeyValueStore> demoSettings = std::make_shared<InMemoryKeyValueStore>();
    std::shared_ptr<DemoDeviceTrainerService> demo;
    VelmoraSession session;
    AppModel* model = nullptr;
    std::unique_ptr<ShellWindow> main;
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
        {"a tap on a kit button", {}, [](Reporting& app) { app.click("libraryCreate"); }, "ui_tap",
         Json {{"id", "library.create"}, {"screen", "library"}}},
        {"a workout's sheet opened", {},
         [](Reporting& app) {
             app.run(2);
             app.click("workoutCard.remote:lib-tempo");
             EXPECT_TRUE(app.shows("workoutSheet"));
         },
         "workout_viewed", Json {{"mode", "workout"}, {"visibility", "public"}, {"workout_id", "lib-tempo"}}},
        {"a ride started on the rider's own trainer", {.trainer = Reporting::Trainer::physical},
         [](Reporting& app) { app.rideTheLibraryWorkout(); }, "ride_started", Json {{"mode", "workout"}, {"planned_min", 15}}},
        {"a ride uploaded", {},
         [](Reporting& app) {
             app.keepRide("kept-1");
             app.model->velmoraSync().enqueue("kept-1", std::nullopt);
             auto pass = TaskHandle<>(app.model->velmoraSync().retryPending());
             app.run(5);
             EXPECT_TRUE(pass.isFinished());
             EXPECT_EQ(app.model->velmoraSync().outbox().uploaded.count("kept-1"), 1u)
                 << app.model->velmoraSync().lastError().value_or("") << " pending " << app.model->velmoraSync().outbox().pending.size()
                 << " requests " << [&] { std::string t; for (const auto& r : app.backend.requests()) t += r.method.toStdString() + " " + r.path.toStdString() + "; "; return t; }();
         },
         "upload_result", Json {{"destination", "velmora"}, {"ok", true}, {"error_class", "none"}}},
        {"a ride the backend refused", {},
         [](Reporting& app) {
             app.keepRide("kept-2");
             app.backend.fail("GET", QStringLiteral("v1/activities/upload-capabilities"), localbackend::LocalFault {.status = 401});
             app.model->velmoraSync().enqueue("kept-2", std::nullopt);
             auto pass = TaskHandle<>(app.model->velmoraSync().retryPending());
             app.run(5);
             EXPECT_TRUE(pass.isFinished());
             app.backend.clearFaults();
         },
         "upload_result", Json {{"destination", "velmora"}, {"ok", false}, {"error_class", "auth"}}},
        {"onboarding finished with usage data shared", {.onboarded = false, .consented = false},
         [](Reporting& app) {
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
         "onboarding_completed", Json::object()},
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
