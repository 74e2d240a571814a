#pragma once

// The ride display over the stage, driven by a real ride: the demo trainer, the ride controller on
// virtual time and the ride screen's model, which makes the stage and the display and wires them. Checks what the rider sees and grabs
// pictures of the display over the map in both appearances.

#include "CoverStill.h"
#include "RideScreenFixture.h"
#include "devices/DemoDeviceTrainerService.h"
#include "devices/FakeTrainerService.h"
#include "events/DeskEvent.h"
#include "events/ride/DeskEventRide.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "testing/ManualScheduler.h"
#include "ride/analysis/RideClockTime.h"
#include "ride/controller/ActiveRideController.h"
#include "ride/hud/live/RideHUDModel.h"
#include "ride/hud/live/RideStageModel.h"
#include "ride/recording/InMemoryRideHistory.h"
#include "ride/start/RideExecutionModel.h"
#include <QQmlContext>
#include <QQmlProperty>
#include <QTest>
#include <filesystem>

namespace tarvik::testing {

namespace fs = std::filesystem;

inline const char* hostBody = R"(Item {
    id: host
    width: 1280; height: 800
    property var prompt: null
    DesktopRideStage {
        anchors.fill: parent
        stage: rideStage
        hud: rideHud
        eventOverlay: rideEvent
    }
    DeskEndRideLayer {
        anchors.fill: parent
        prompt: host.prompt
        onPromptEdited: next => host.prompt = next
    }
})";

class RideHUDView : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::path(::testing::TempDir()) /
                 ("hud-view-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        store->write(DemoDeviceTrainerService::settingsKey, "true");
        trainer = std::make_shared<DemoDeviceTrainerService>(std::make_shared<FakeTrainerService>(), store,
                                                             LocalRememberedDevicesRepository(store), scheduler,
                                                             [](double low, double high) { return (low + high) / 2; });
        trainer->connect(std::string(DemoDeviceTrainerService::demoTrainerID));
        ActiveRideController::Services services;
        services.trainer = trainer;
        services.recorder = std::make_shared<RideRecorder>(folder);
        services.history = std::make_shared<InMemoryRideHistory>();
        services.sessionStore = std::make_shared<RideSessionStore>(store);
        services.scheduler = &scheduler;
        controller = std::make_unique<ActiveRideController>(std::move(services));
    }
    void TearDown() override
    {
        view.engine().rootContext()->setContextProperty("rideHud", nullptr);
        view.engine().rootContext()->setContextProperty("rideStage", nullptr);
        view.engine().rootContext()->setContextProperty("rideEvent", nullptr);
        screen.reset();
    }

    // Starts the ride and opens the ride screen's model over it, which makes the stage and the
    // display; the end-ride prompt it raises shows in the host's end-ride layer.
    void open(const Workout& workout, int ftp, std::optional<Route> route)
    {
        controller->start(workout, ftp, false, std::move(route), std::nullopt, true);
        RideExecutionModel::Services services {trainer, LocalRememberedDevicesRepository(store), controller.get(), nullptr, settings, &scheduler, nullptr, {}, {}};
        services.eventRide = eventRide.get();
        screen = std::make_unique<RideExecutionModel>(workout, std::nullopt, ftp, std::move(services));
        screen->onMinimize = [this] { ++leaves; };
        QObject::connect(screen.get(), &RideExecutionModel::endPromptChanged, [this] {
            if (root)
                root->setProperty("prompt", screen->endPromptValue());
        });
        hud = screen->hud();
        stage = screen->stage();
        ASSERT_TRUE(hud && stage);
        // The cover lifts once: the stage reveals the ride.
        QObject::connect(stage, &RideStageModel::coverChanged, [this] {
            if (wasCovered && !stage->covered())
                ++revealed;
            wasCovered = stage->covered();
        });
        wasCovered = stage->covered();
        view.engine().rootContext()->setContextProperty("rideHud", hud);
        view.engine().rootContext()->setContextProperty("rideStage", stage);
        view.engine().rootContext()->setContextProperty("rideEvent", screen->eventOverlay());
        root = view.loadRide(QString::fromLatin1(hostBody), {1280, 800});
        view.settle();
    }
    // A 5 km course of 51 points 100 m apart, its elevation `base` metres at the start and `rise`
    // more at each point.
    static Route straightRoute(const char* id = "velmora-coast", double base = 0, double rise = 0)
    {
        Route route;
        route.id = id;
        route.lengthMeters = 5000;
        for (int i = 0; i <= 50; ++i)
            route.points.push_back({i * 100.0, 0.001 * i, 0, base + rise * i, 0});
        return route;
    }
    void startRide(const Route* route = nullptr)
    {
        Workout workout;
        workout.name = "Three blocks";
        workout.blocks = {WorkoutBlock::steady(60, 0.5), WorkoutBlock::steady(60, 0.8), WorkoutBlock::steady(60, 0.6)};
        open(workout, 250, route ? std::optional(*route) : std::nullopt);
    }
    void ride(double seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds * 10); ++i)
            scheduler.advance(0.1);
        view.settle();
    }
    QString text(const char* name) const
    {
        QQuickItem* item = view.find(name);
        return item ? item->property("text").toString() : QStringLiteral("<missing>");
    }
    bool shows(const char* name) const
    {
        QQuickItem* item = view.find(name);
        return item && item->isVisible() && item->opacity() > 0;
    }
    QString numeral(QQuickItem* under) const
    {
        return under ? under->property("text").toString() : QStringLiteral("<missing>");
    }
    QQuickItem* card(const char* name) const { return view.find(name); }
    QString cardValue(const char* cardName) const
    {
        const auto values = KitView::items(card(cardName), "cardValue");
        return values.isEmpty() ? "<missing>" : values.first()->property("text").toString();
    }
    void click(const char* name)
    {
        QQuickItem* item = view.find(name);
        ASSERT_TRUE(item) << name;
        view.click(item);
    }
    // The named control that holds the keyboard focus: the focused item or its nearest named
    // ancestor (a kit button's focus sits on its inner control).
    QString focused() const
    {
        for (QQuickItem* item = view.window()->activeFocusItem(); item; item = item->parentItem()) {
            const QString name = item->objectName();
            if (!name.isEmpty() && name != "deskButtonControl")
                return name;
        }
        return {};
    }
    // Tabs until the control named `name` holds the focus (at most 40 steps); the names passed.
    QStringList tabTo(const QString& name)
    {
        QStringList passed;
        for (int i = 0; i < 40 && focused() != name; ++i) {
            view.key(Qt::Key_Tab);
            passed << focused();
        }
        return passed;
    }
    void type(char c)
    {
        QTest::keyClick(view.window(), c);
        view.settle();
    }

    fs::path folder;
    ManualScheduler scheduler {Date(800000000)};
    std::shared_ptr<InMemoryKeyValueStore> store = std::make_shared<InMemoryKeyValueStore>();
    std::shared_ptr<InMemoryKeyValueStore> settings = std::make_shared<InMemoryKeyValueStore>();
    std::shared_ptr<DemoDeviceTrainerService> trainer;
    std::unique_ptr<ActiveRideController> controller;
    // The home's event ride, when a test rides an event.
    std::unique_ptr<DeskEventRide> eventRide;
    std::unique_ptr<RideExecutionModel> screen;
    RideHUDModel* hud = nullptr;
    RideStageModel* stage = nullptr;
    bool wasCovered = true;
    RideView view;
    QQuickItem* root = nullptr;
    int leaves = 0;
    int revealed = 0;
};

} // namespace tarvik::testing
