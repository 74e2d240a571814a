#pragma once

#include "app/AppEnvironmentShared.h"
#include "devices/ConnectedDeviceReporting.h"
#include "devices/LocalRememberedDevicesRepository.h"
#include "devices/TrainerService.h"
#include "diagnostics/InstallIdentity.h"
#include "foundation/KeyValueStore.h"
#include "foundation/Scheduler.h"
#include "ride/controller/RideSessionStore.h"
#include "ride/controller/RideSideEffects.h"
#include "ride/courses/LocalRiderProfileRepository.h"
#include "ride/recording/RideHistoryRepository.h"
#include "ride/recording/RideRecorder.h"
#include "ride/recording/outbox/RideUploadCoordinating.h"
#include "integrations/IntervalsIcuProviding.h"
#include "integrations/intervals/LocalIntervalsIcuRepository.h"
#include "library/LibraryCacheRepository.h"
#include "library/RemoteLibraryProviding.h"
#include "library/RemoteLibraryWriting.h"
#include "library/WorkoutLikes.h"
#include "account/sync/ScheduledWorkoutsRepository.h"
#include "account/sync/VelmoraRideSync.h"
#include "library/LocalImportedWorkoutsRepository.h"
#include "library/UserWorkoutsRepository.h"
#include "diagnostics/UsageAnalytics.h"
#include "training/FTPRepository.h"
#include "training/RiderDetailsStore.h"
#include "training/TrainingZones.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace tarvik {

struct RiderSpace;

// Every service, store and repository one opened rider works with, built afresh each time a rider
// is opened over that rider's space and the per-process services. A plain record: copies share
// the services. Main thread only.
struct AppEnvironment {
    using Shared = AppEnvironmentShared;

    std::shared_ptr<VelmoraRideSync> velmoraSync;
    std::shared_ptr<TrainingZones> trainingZones;
    std::shared_ptr<FTPRepository> ftpRepository; // over the rider's settings suite
    LocalRiderProfileRepository riderProfile;
    RiderDetailsStore riderDetails;
    std::shared_ptr<UserWorkoutsRepository> userWorkouts; // a LocalUserWorkoutsRepository
    std::shared_ptr<LocalImportedWorkoutsRepository> importedWorkouts;
    ScheduledWorkoutsRepository scheduledWorkouts;
    std::shared_ptr<UsageAnalytics> analytics = UsageAnalytics::none();
    std::shared_ptr<RemoteLibraryProviding> remoteLibrary;
    // The same shared library, for the writes this installation signs; none without one.
    std::shared_ptr<RemoteLibraryWriting> libraryWriter;
    LibraryCacheRepository libraryCache;
    std::shared_ptr<WorkoutLikes> workoutLikes;
    std::shared_ptr<RideUploadCoordinating> intervalsUploader; // only with a ride history
    // The rider's Intervals.icu preferences and the planned workouts through the backend.
    LocalIntervalsIcuRepository intervalsRepository;
    std::shared_ptr<IntervalsIcuProviding> intervalsService;
    std::shared_ptr<LocalRememberedDevicesRepository> rememberedDevices;
    std::shared_ptr<TrainerService> trainer;
    std::shared_ptr<RideRecorder> rideRecorder;
    std::shared_ptr<RideHistoryRepository> rideHistory;
    std::shared_ptr<RideSessionStore> rideSessionStore;
    std::optional<std::string> ridePersistenceError;
    InstallIdentity installIdentity;
    std::shared_ptr<KeyValueStore> riderDefaults; // the rider's settings suite
    // The settings of the whole install (Strava's full mark among them), shared by every rider.
    std::shared_ptr<KeyValueStore> standardSettings;
    std::shared_ptr<ConnectedDeviceReporting> connectedDevices;
    // Makes the desktop's reactions to the rider's ride (sounds, keep-awake); none in tests.
    std::function<std::shared_ptr<RideSideEffects>()> rideSideEffects;
    // Makes a ride screen's 3D world (AppEnvironmentShared::rideWorld); none in tests.
    std::function<std::shared_ptr<RideWorldDisplay>(Scheduler&)> rideWorld;
    // The app was started with demo devices asked for (`--demo-devices`, a developer's run): they
    // stay on until an account other than the review account signs in.
    bool demoDevicesAtLaunch = false;
    // A test's demo trainer, kept whoever signs in.
    bool demoDevicesRequested = false;
    // What the rider's models and loops time themselves by; the per-process one in the app.
    std::shared_ptr<Scheduler> scheduler;

    // The rider store every store-backed repository keeps its keys in.
    const std::shared_ptr<KeyValueStore>& store() const { return riderProfile.store; }

    // The rider's environment over `space` and the per-process services. Never fails: storage
    // problems end up in `ridePersistenceError`.
    static AppEnvironment live(const RiderSpace& space, const Shared& shared);

    // Tells the shared library that this installation started the workout with `remoteID`;
    // returns at once. Nothing without an id, a library or a readable install identifier, and
    // the report's own outcome is ignored.
    void reportWorkoutStart(const std::optional<std::string>& remoteID) const;

    // The ids of the rider's created and imported workouts, each once; absent (never a partial
    // set) when either store is missing or cannot be read, so that nothing is hidden for it.
    std::optional<std::set<std::string>> ownWorkoutIDs() const;
};

} // namespace tarvik
