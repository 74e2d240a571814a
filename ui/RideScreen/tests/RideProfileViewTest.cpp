// The live workout profile over a real demo ride: the plan and the ridden power painted in the
// panel, the gliding now-marker and the scrub rule under the pointer, at the narrowest and
// widest chart column in both appearances.

#include "RideScreenFixture.h"

#include "devices/DemoDeviceTrainerService.h"
#include "devices/FakeTrainerService.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "testing/ManualScheduler.h"
#include "ride/controller/ActiveRideController.h"
#include "ride/hud/live/RideHUDModel.h"
#include "ride/hud/live/RideStageModel.h"
#include "ride/recording/InMemoryRideHistory.h"
#include "ride/start/RideExecutionModel.h"

#include <QQmlContext>

#include <cmath>
#include <filesystem>
#include <set>

namespace tarvik::testing {
namespace {

namespace fs = std::filesystem;

const char* body = R"(Rectangle {
    width: %1 + 40; height: 160
    color: "#1c2630"
    DeskRideProfile { x: 20; y: 24; width: %1; hud: rideHud }
})";

class RideProfileView : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        // Each test its own folder: ctest runs the tests of one width side by side.
        folder = fs::path(::testing::TempDir()) /
                 ("profile-view-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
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
        screen.reset();
    }
    // Starts the ride; the ride screen's model opened over it makes the display and feeds it.
    void start(const Workout& workout, int ftp)
    {
        controller->start(workout, ftp, false, std::nullopt, std::nullopt, true);
        RideExecutionModel::Services services {trainer, LocalRememberedDevicesRepository(store), controller.get(), nullptr, settings, &scheduler, nullptr, {}, {}};
        screen = std::make_unique<RideExecutionModel>(workout, std::nullopt, ftp, std::move(services));
        hud = screen->hud();
        ASSERT_NE(hud, nullptr);
        view.engine().rootContext()->setContextProperty("rideHud", hud);
    }

    void ride(double seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds * 10); ++i)
            scheduler.advance(0.1);
        view.settle();
    }

    fs::path folder;
    ManualScheduler scheduler {Date(800000000)};
    std::shared_ptr<InMemoryKeyValueStore> store = std::make_shared<InMemoryKeyValueStore>();
    std::shared_ptr<InMemoryKeyValueStore> settings = std::make_shared<InMemoryKeyValueStore>();
    std::shared_ptr<DemoDeviceTrainerService> trainer;
    std::unique_ptr<ActiveRideController> controller;
    std::unique_ptr<RideExecutionModel> screen;
    RideHUDModel* hud = nullptr;
    RideView view;
};

// Near-white pixels of the power trace inside a panel column range.
int whitePixels(const QImage& image, QRect area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            n += c.red() > 225 && c.green() > 225 && c.blue() > 225;
        }
    return n;
}

TEST_P(RideProfileView, ShowsThePlanTheRiddenPowerTheMarkerAndTheScrubRule)
{
    const int width = GetParam();
    Workout workout;
    workout.name = "Three blocks";
    workout.blocks = {WorkoutBlock::steady(60, 0.5), WorkoutBlock::steady(60, 0.9), WorkoutBlock::steady(60, 0.6)};
    ASSERT_NO_FATAL_FAILURE(start(workout, 250));
    QQuickItem* root = view.loadRide(QString::fromLatin1(body).arg(width), {width + 40, 160}, QColor("#1c2630"));
    ASSERT_TRUE(root);
    EXPECT_TRUE(view.warnings.isEmpty()) << view.warnings.join('\n').toStdString();
    ride(75);

    QQuickItem* panel = view.find("ride.graphCard");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->height(), 112);
    const double elapsed = controller->state()->elapsed;
    EXPECT_EQ(hud->profileLabel().toStdString(), "Workout power and heart rate profile, " +
                                                     std::to_string(static_cast<int>(elapsed / 180 * 100)) +
                                                     " percent done");
    QQuickItem* canvas = view.find("ride.profile.canvas");
    ASSERT_TRUE(canvas);
    const QImage light = view.grab();
    EXPECT_GT(canvas->property("paints").toInt(), 0);

    // The marker stands at the glided elapsed time.
    QQuickItem* marker = view.find("ride.profile.marker");
    const double shown = DeskRideProfile::markerElapsed(hud->inputs().motion, hud->inputs().state, scheduler.now());
    EXPECT_NEAR(marker->x(), width * shown / 180, 1.0);

    // The ridden power is a white line left of the marker and nothing of it right of it.
    const int markerX = 20 + static_cast<int>(marker->x());
    EXPECT_GT(whitePixels(light, QRect(22, 24, markerX - 28, 112)), width / 8);
    EXPECT_EQ(whitePixels(light, QRect(markerX + 6, 30, width + 20 - markerX - 8, 100)), 0);
    // The plan's blocks tint the panel: the hard middle block reaches higher than the first.
    const QColor firstTop = light.pixelColor(20 + width / 6, 24 + 112 - 112 * 0.5 / 1.2 + 6);
    EXPECT_NE(firstTop, QColor("#1c2630"));
    view.keepPicture(QStringLiteral("ride-profile-%1-light").arg(width));

    // Scrubbing: the pointer over the first minute shows the rule with the power dot.
    view.move(panel, {width * 0.2, 56});
    ASSERT_TRUE(hud->scrubTime().isValid());
    EXPECT_NEAR(hud->scrubTime().toDouble(), 36, 0.5);
    QQuickItem* rule = view.find("ride.profile.rule");
    EXPECT_TRUE(rule->isVisible());
    EXPECT_EQ(rule->property("dots").toList().size(), 1) << "power only: the demo trainer has no heart rate";
    view.keepPicture(QStringLiteral("ride-profile-%1-scrub").arg(width));
    // Dragging past either edge holds the time to the chart.
    view.press(panel, {width * 0.2, 56});
    view.move(panel, {width + 15.0, 56});
    EXPECT_NEAR(hud->scrubTime().toDouble(), 180, 1e-9);
    view.move(panel, {-15.0, 56});
    EXPECT_NEAR(hud->scrubTime().toDouble(), 0, 1e-9);
    view.release(panel, {-15.0, 56});
    EXPECT_FALSE(hud->scrubTime().isValid()) << "the rule goes when the drag ends";

    view.appearance().setChoice(QStringLiteral("dark"));
    view.settle();
    view.keepPicture(QStringLiteral("ride-profile-%1-dark").arg(width));
}

const char* gliding = R"(Rectangle {
    width: %1 + 40; height: 360
    color: "#1c2630"
    DeskRideProfile { x: 20; y: 24; width: %1; hud: rideHud }
    DeskRideSteps { x: 20; y: 160; width: 300; hud: rideHud }
})";

// An hour's ride moves the marker a tenth of a pixel a second or less: between the frames that
// move it a whole pixel, nothing on screen changes, so nothing is drawn again.
TEST_P(RideProfileView, TheMarkerAndTheStepBarGlideFromPixelToPixel)
{
    const int width = GetParam();
    Workout workout;
    workout.name = "An hour";
    workout.blocks = {WorkoutBlock::steady(3600, 0.6)};
    ASSERT_NO_FATAL_FAILURE(start(workout, 250));
    ASSERT_TRUE(view.loadRide(QString::fromLatin1(gliding).arg(width), {width + 40, 360}, QColor("#1c2630")));
    EXPECT_TRUE(view.warnings.isEmpty()) << view.warnings.join('\n').toStdString();
    ride(20);
    QQuickItem* marker = view.find("ride.profile.marker");
    QQuickItem* fill = view.find("stepsProgressFill");
    ASSERT_TRUE(marker && fill);
    std::set<double> places, fills;
    for (int frame = 0; frame < 60; ++frame) {
        scheduler.advance(1.0 / 30);
        hud->frame();
        view.settle();
        // On the grid, and where the glided time puts it.
        EXPECT_EQ(marker->x(), std::round(marker->x())) << frame;
        EXPECT_NEAR(marker->x(), width * hud->profileMarker(), 0.5) << frame;
        EXPECT_EQ(fill->width(), std::round(fill->width())) << frame;
        EXPECT_NEAR(fill->width(), fill->parentItem()->width() * hud->stepProgress(), 0.5) << frame;
        places.insert(marker->x());
        fills.insert(fill->width());
    }
    // Two seconds of frames moved each at most a pixel.
    EXPECT_LE(places.size(), 2u);
    EXPECT_LE(fills.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(ColumnWidths, RideProfileView, ::testing::Values(320, 720));

} // namespace
} // namespace tarvik::testing
