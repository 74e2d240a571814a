#pragma once

// The library page over a library read from its cache (four shared workouts, no service), a real
// in-memory ride history and settings, on virtual time; its rows run under the item model tester
// throughout. Each part of the page tests itself over it.

#include "foundation/InMemoryKeyValueStore.h"
#include "foundation/qt/TaskHandle.h"
#include "foundation/qt/testing/TestApplication.h"
#include "library/LibraryCacheRepository.h"
#include "library/LocalImportedWorkoutsRepository.h"
#include "library/LocalUserWorkoutsRepository.h"
#include "library/RemoteWorkoutRow.h"
#include "library/WorkoutLibraryViewModel.h"
#include "library/page/DeskLibraryPageModel.h"
#include "ride/recording/InMemoryRideHistory.h"
#include "ride/recording/RideRecorder.h"
#include "ride/recording/testing/KeptRide.h"
#include "testing/ManualScheduler.h"
#include "training/ZWOCodec.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tarvik {

class DeskLibraryPageFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        testApplication();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        if (withLibrary) {
            LibraryCacheRepository {settings}.replace(shared);
            library = std::make_shared<WorkoutLibraryViewModel>(imported, created, nullptr,
                                                                LibraryCacheRepository {settings}, nullptr, false, 100);
            // Nothing to wait for: the cache and the own workouts are read at once.
            TaskHandle<>::start([model = library]() -> QCoro::Task<> { co_await model->bootstrap(); });
        }
        DeskLibraryServices services;
        services.library = library;
        services.importedWorkouts = imported;
        services.userWorkouts = created;
        services.ftp = [] { return 250; };
        services.rideHistory = history;
        services.scheduledWorkouts = ScheduledWorkoutsRepository {settings, clock};
        services.standardSettings = settings;
        services.clock = clock;
        services.calendar = Calendar::fixed(0);
        services.rideUnderway = [this] { return underway; };
        services.onStartRide = [this](const CatalogWorkout& item) { started.push_back(item.id); };
        services.onOpenEditor = [this](const WorkoutEditorRequest& request) { requests.push_back(request); };
        page = std::make_unique<DeskLibraryPageModel>(std::move(services), &state, &plans);
        rowsChecked = std::make_unique<QAbstractItemModelTester>(page->rows(),
                                                                 QAbstractItemModelTester::FailureReportingMode::Fatal);
        page->appear();
    }
    void TearDown() override
    {
        rowsChecked.reset();
        page.reset();
        std::filesystem::remove_all(folder);
    }
    // A finished ride of `minutes` at 200 W that began now, kept in the history.
    void keepRide(const std::string& id, int minutes, bool simulation)
    {
        RecordingRide row;
        row.id = id;
        row.name = "Ride " + id;
        row.isSimulation = simulation;
        tarvik::testing::keepSteadyRide(*history, folder, row, clock->now(), minutes * 60);
    }

    // One folder per test: the tests run side by side in processes of their own.
    std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) /
        ("library-page-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Whether the page has the library; a page without one shows only what is not the library's.
    bool withLibrary = true;
    // The shared library as the cache keeps it (there is no service here): four workouts.
    static RemoteWorkoutRow row(const std::string& id, const std::string& name, double minutes, double intensity)
    {
        Workout workout;
        workout.name = name;
        workout.blocks.push_back(WorkoutBlock::steady(minutes * 60, intensity));
        return {.id = id, .content = ZWOCodec::encode(workout), .author = "Velmora"};
    }
    const std::vector<RemoteWorkoutRow> shared {row("tempo", "Tempo hour", 60, 0.8), row("rec", "Recovery spin", 25, 0.5),
                                                row("vo2", "VO2 max", 45, 1.1), row("long", "Long Z2 ride", 180, 0.62)};

    std::shared_ptr<InMemoryRideHistory> history = std::make_shared<InMemoryRideHistory>();
    std::shared_ptr<InMemoryKeyValueStore> settings = std::make_shared<InMemoryKeyValueStore>();
    std::shared_ptr<ManualScheduler> clock = std::make_shared<ManualScheduler>();
    std::shared_ptr<LocalImportedWorkoutsRepository> imported = std::make_shared<LocalImportedWorkoutsRepository>(settings, clock);
    std::shared_ptr<LocalUserWorkoutsRepository> created = std::make_shared<LocalUserWorkoutsRepository>(settings, clock);
    std::shared_ptr<WorkoutLibraryViewModel> library;
    DeskLibraryState state;
    TodaysPlansModel plans;
    std::unique_ptr<DeskLibraryPageModel> page;
    std::unique_ptr<QAbstractItemModelTester> rowsChecked;
    bool underway = false;
    std::vector<std::string> started;
    std::vector<WorkoutEditorRequest> requests;
};

} // namespace tarvik
