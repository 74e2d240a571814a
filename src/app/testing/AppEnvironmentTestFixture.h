#pragma once

// An environment of fakes for the models and loops of an opened rider: everything in memory, a
// fake trainer, a library that answers after a set time, and the test's virtual clock.

#include "world_session/live/RideSocial.h"
#include "app/AppEnvironment.h"
#include "app/AppModel.h"
#include "account/client/UnconfiguredClient.h"
#include "app/RiderSpace.h"
#include "devices/FakeTrainerService.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "foundation/InMemorySecureStringStore.h"
#include "foundation/Sleep.h"
#include "ride/controller/ActiveRideController.h"
#include "ride/recording/InMemoryRideHistory.h"
#include "ride/recording/RideRecorder.h"
#include "ride/recording/outbox/RideUploadCoordinating.h"
#include "library/LocalUserWorkoutsRepository.h"
#include "library/RemoteLibraryRepository.h"
#include "training/UserDefaultsFTPRepository.h"
#include "training/Workout.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <memory>
#include <optional>

namespace tarvik::testing_support {

// A ride uploader of a connected service that is never connected, queues nothing and keeps the
// runs it was asked for: what the rider's loops ask of the Intervals.icu uploader.
class RecordingRideUploader final : public RideUploadCoordinating {
public:
    bool isConnected() const override { return false; }
    void enqueue(const std::string&) override {}
    QCoro::Task<> retryPending(RideSendRun run) override
    {
        runs.push_back(run);
        co_return;
    }
    QCoro::Task<> upload(std::string rideID) override
    {
        uploads.push_back(std::move(rideID));
        co_return;
    }

    std::vector<RideSendRun> runs;
    std::vector<std::string> uploads;
};

// The real account model, counting what the rider's loops ask of it; a test may give a pass
// work of its own to take the place of the real one.
class CountingRideSync final : public VelmoraRideSync {
public:
    using VelmoraRideSync::VelmoraRideSync;

    struct Calls {
        int refreshConnections = 0;
        int refreshSession = 0;
        int retryPending = 0;
        int stravaChecks = 0;
        std::vector<QUrl> signInLinks;
    };
    const Calls& calls() const { return asked; }
    std::function<QCoro::Task<>()> retryPendingWork;
    std::function<QCoro::Task<>()> refreshConnectionsWork;

    QCoro::Task<> refreshConnections(std::shared_ptr<VelmoraClient> client) override
    {
        ++asked.refreshConnections;
        if (refreshConnectionsWork) {
            auto work = refreshConnectionsWork;
            co_await work();
            co_return;
        }
        auto real = VelmoraRideSync::refreshConnections(std::move(client));
        co_await real;
    }
    QCoro::Task<> refreshSession() override
    {
        ++asked.refreshSession;
        auto real = VelmoraRideSync::refreshSession();
        co_await real;
    }
    QCoro::Task<> retryPending() override
    {
        ++asked.retryPending;
        if (retryPendingWork) {
            auto work = retryPendingWork;
            co_await work();
            co_return;
        }
        auto real = VelmoraRideSync::retryPending();
        co_await real;
    }
    QCoro::Task<> openSignInLink(QUrl url) override
    {
        if (url.scheme() == QLatin1String("tarvik") && url.host() == QLatin1String("auth"))
            asked.signInLinks.push_back(url);
        auto real = VelmoraRideSync::openSignInLink(std::move(url));
        co_await real;
    }
    QCoro::Task<> checkStravaEarlierRides(std::shared_ptr<VelmoraClient> client) override
    {
        ++asked.stravaChecks;
        auto real = VelmoraRideSync::checkStravaEarlierRides(std::move(client));
        co_await real;
    }

private:
    Calls asked;
};

inline CountingRideSync& counted(VelmoraRideSync& sync)
{
    return static_cast<CountingRideSync&>(sync);
}

// A backend that is never reached: the client of a build without one.
using testing_support::unconfiguredClient;

// The shared library: its rows arrive after `seconds` of virtual time, or it fails.
class TestLibrary final : public RemoteLibraryProviding {
public:
    explicit TestLibrary(Scheduler& scheduler) : scheduler(scheduler) {}

    bool isConfigured() const override { return true; }
    QCoro::Task<std::vector<RemoteWorkoutRow>> fetchRows(std::optional<std::string>, std::optional<WorkoutFilter>,
                                                         std::optional<int>, std::optional<int>) override
    {
        ++requests;
        co_await sleepFor(scheduler, seconds);
        if (fails)
            throw MessageError("offline");
        // A copy: co_return of a member would move it out, and the next fetch would find none.
        co_return std::vector<RemoteWorkoutRow>(rows);
    }

    Scheduler& scheduler;
    double seconds = 0;
    bool fails = false;
    int requests = 0;
    std::vector<RemoteWorkoutRow> rows {[] {
        RemoteWorkoutRow row;
        row.id = "w1";
        row.content = "<workout_file/>";
        return row;
    }()};
};

struct TestEnvironment {
    std::shared_ptr<Scheduler> scheduler;
    std::shared_ptr<FakeTrainerService> trainer = std::make_shared<FakeTrainerService>();
    std::shared_ptr<KeyValueStore> settings = std::make_shared<InMemoryKeyValueStore>();
    std::shared_ptr<TestLibrary> library = std::make_shared<TestLibrary>(*scheduler);
    // Ride storage for tests whose rider rides (see RideStorageFolder); none by default, so the
    // rider's controller cannot ride.
    std::shared_ptr<RideRecorder> recorder {};
    std::shared_ptr<RideHistoryRepository> history {};

    // A rider's environment over `space` (its store also serves as the settings suite).
    AppEnvironment operator()(const RiderSpace& space, std::shared_ptr<VelmoraServing> service) const
    {
        AppEnvironment environment;
        environment.scheduler = scheduler;
        environment.velmoraSync = std::make_shared<CountingRideSync>(space.secure, space.store, nullptr, std::move(service), scheduler);
        environment.trainingZones = std::make_shared<TrainingZones>(
            space.store, std::shared_ptr<const Clock>(scheduler, &scheduler->clock()));
        environment.ftpRepository = std::make_shared<UserDefaultsFTPRepository>(space.store);
        environment.riderProfile = LocalRiderProfileRepository {space.store};
        environment.riderDetails = RiderDetailsStore {space.store};
        const auto clock = std::shared_ptr<const Clock>(scheduler, &scheduler->clock());
        environment.userWorkouts = std::make_shared<LocalUserWorkoutsRepository>(space.store, clock);
        environment.importedWorkouts = std::make_shared<LocalImportedWorkoutsRepository>(space.store, clock);
        environment.scheduledWorkouts = ScheduledWorkoutsRepository {space.store, clock};
        environment.remoteLibrary = library;
        environment.libraryCache = LibraryCacheRepository {space.store};
        // No library service in these tests: likes fail as unconfigured ones do.
        environment.workoutLikes = std::make_shared<WorkoutLikes>(std::make_shared<RemoteLibraryRepository>(std::nullopt, nullptr),
                                                                  InstallIdentity {space.secure});
        environment.intervalsUploader = std::make_shared<RecordingRideUploader>();
        environment.intervalsRepository = LocalIntervalsIcuRepository {space.store};
        environment.rememberedDevices = std::make_shared<LocalRememberedDevicesRepository>(settings);
        environment.trainer = trainer;
        environment.rideSessionStore = std::make_shared<RideSessionStore>(space.store);
        environment.rideRecorder = recorder;
        environment.rideHistory = history;
        environment.installIdentity = InstallIdentity {space.secure};
        environment.riderDefaults = space.store;
        return environment;
    }

    // A space of its own in memory.
    static RiderSpace memorySpace()
    {
        RiderSpace space;
        space.store = std::make_shared<InMemoryKeyValueStore>();
        space.secure = std::make_shared<InMemorySecureStringStore>();
        return space;
    }
};

// The scheduled work an opened rider's model keeps while nothing else runs: the game-controller
// polling, where SDL could open its controller support on this machine, and the ride presence's
// sleep until its next pass.
inline std::size_t idleWork(const AppModel& model)
{
    const bool presence = model.presence().task() && !model.presence().task()->isFinished();
    const bool social = model.rideSocial() && model.rideSocial()->isRunning();
    return (model.gamepads() && model.gamepads()->isActive() ? 1u : 0u) + (presence ? 1u : 0u) + (social ? 1u : 0u);
}

// A recorder over a temporary folder of the running test and a history in memory, given to
// `environment` so its riders can ride. The folder goes with this object.
struct RideStorageFolder {
    explicit RideStorageFolder(TestEnvironment& environment)
        : folder(std::filesystem::path(::testing::TempDir()) /
                 ("app-ride-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())))
    {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        environment.recorder = std::make_shared<RideRecorder>(folder);
        environment.history = std::make_shared<InMemoryRideHistory>();
    }
    ~RideStorageFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::filesystem::path folder;
};

// Connects the fake trainer and starts a ten-minute steady ride on it; the engine starts at the
// scheduler's next turn.
inline void startRide(ActiveRideController& ride, FakeTrainerService& trainer)
{
    trainer.connect("kickr");
    Workout workout;
    workout.name = "Steady";
    workout.blocks = {WorkoutBlock::steady(600, 0.75)};
    ride.start(workout, 200, false, std::nullopt, std::string("w1"), true);
}

} // namespace tarvik::testing_support
