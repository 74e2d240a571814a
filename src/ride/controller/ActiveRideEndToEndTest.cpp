// A whole ride on the demo trainer, in virtual time: from the start to a kept history row, its ride
// file and a FIT export of it.

#include "devices/DemoDeviceTrainerService.h"
#include "devices/FakeTrainerService.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "testing/ManualScheduler.h"
#include "foundation/qt/testing/TestApplication.h"
#include "ride/controller/ActiveRideController.h"
#include "ride/recording/FITExporter.h"
#include "ride/recording/SQLiteRideHistory.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tarvik {
namespace {

namespace fs = std::filesystem;

// Puts the SQLite history, the file recorder and the session store under one controller, while the
// trainer, key-value store and clock are in-memory. The ride is then checked from three sides: the
// controller's state, the history row and the ride file.
TEST(ActiveRideEndToEndTest, ADemoRideRunsFromStartToAKeptHistoryRowItsFileAndAFITExport)
{
    testApplication();
    const fs::path folder = fs::path(::testing::TempDir()) / "end-to-end-ride";
    // Rows left by an earlier run would break the check for exactly one summary.
    fs::remove_all(folder);
    fs::create_directories(folder);

    // Declared before the controller, which is given its address, so it is destroyed after it.
    ManualScheduler scheduler {Date(800000000)};
    auto store = std::make_shared<InMemoryKeyValueStore>();
    // Written before the trainer is built on the same store, so the setting is there from its
    // construction on.
    store->write(DemoDeviceTrainerService::settingsKey, "true");
    LocalRememberedDevicesRepository remembered(store);
    // The last argument takes the midpoint of a range in place of a random draw, so runs repeat
    // exactly.
    auto trainer = std::make_shared<DemoDeviceTrainerService>(std::make_shared<FakeTrainerService>(), store, remembered,
                                                              scheduler, [](double low, double high) { return (low + high) / 2; });
    trainer->connect(std::string(DemoDeviceTrainerService::demoTrainerID));
    auto history = std::make_shared<SQLiteRideHistory>(folder / "velmora_rides.db", folder);

    ActiveRideController::Services services;
    services.trainer = trainer;
    services.recorder = std::make_shared<RideRecorder>(folder);
    services.history = history;
    services.sessionStore = std::make_shared<RideSessionStore>(store);
    services.scheduler = &scheduler;
    auto controller = std::make_unique<ActiveRideController>(std::move(services));

    Workout workout;
    workout.name = "Two minutes";
    workout.blocks = {WorkoutBlock::steady(60, 0.5), WorkoutBlock::steady(60, 0.8)};
    controller->start(workout, 250, false, std::nullopt, std::nullopt, true);
    EXPECT_TRUE(controller->isSimulation());
    // Both are taken while the ride runs, as the stored session is gone once it completes.
    const auto id = controller->session()->rideID;
    const auto file = *controller->dataURL();
    // The plan lasts 60 + 60 = 120 s; the bound of 130 leaves some slack and ends the loop if the
    // ride never completes.
    for (int second = 0; second < 130 && controller->status() == ActiveRideController::Status::active; ++second)
        scheduler.advance(1.0);

    ASSERT_EQ(controller->status(), ActiveRideController::Status::complete);
    EXPECT_FALSE(controller->saveError());
    ASSERT_TRUE(controller->completedRide());
    EXPECT_FALSE(controller->pendingReviewIDs().contains(id)); // kept at once: it ran to its end
    // A new store object has no cached text, so this reads what the key really holds.
    EXPECT_FALSE(RideSessionStore(store).load());

    const auto summaries = history->listSummaries();
    ASSERT_EQ(summaries.size(), 1u);
    EXPECT_EQ(summaries[0].id, id);
    EXPECT_EQ(summaries[0].name, "Two minutes");
    EXPECT_TRUE(summaries[0].isSimulation);
    EXPECT_NEAR(summaries[0].duration, 120, 1);
    EXPECT_TRUE(summaries[0].averagePowerWatts.has_value());
    EXPECT_TRUE(history->recordingRides().empty());

    const auto contents = RideRecorder::read(file);
    // One record for each of the 120 virtual seconds.
    EXPECT_EQ(contents.records.size(), 120u);
    EXPECT_EQ(history->ride(id)->records, contents.records);

    const auto fit = FITExporter::encode(contents.records, summaries[0].distanceKM);
    ASSERT_TRUE(fit);
    // A FIT header takes up to 14 bytes, with its signature at bytes 8 to 11; more than 14 means
    // data follows, and keeps the offsets below in range.
    ASSERT_GT(fit->size(), 14u);
    EXPECT_EQ(std::string(fit->begin() + 8, fit->begin() + 12), ".FIT");

    controller.reset();
    fs::remove_all(folder);
}

} // namespace
} // namespace tarvik
