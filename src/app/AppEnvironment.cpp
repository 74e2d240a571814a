/*
 * Wires up the services for one rider from two sources: the rider's own space, which supplies the
 * stores and the ride directory, and the parts handed in as shared. Later services take earlier
 * ones from the half-built environment, so the order of the assignments matters. The two smaller
 * methods serve callers afterwards: one counts the start of a library workout in the background,
 * the other gathers the ids of the rider's own workouts.
 */
#include "app/AppEnvironment.h"

#include "app/RideStorage.h"
#include "app/RiderSpace.h"
#include "diagnostics/live/RideAnalytics.h"
#include "foundation/Bundle.h"
#include "foundation/FailureNote.h"
#include "foundation/qt/TaskHandle.h"
#include "ride/controller/desktop/DesktopRideSideEffects.h"
#include "ride/controller/desktop/RideAudio.h"
#include "integrations/intervals/IntervalsUploader.h"
#include "integrations/intervals/ServerIntervalsIcuService.h"
#include "account/client/NetworkDataLoader.h"
#include "library/RemoteLibraryRepository.h"
#include "account/client/VelmoraClient.h"
#include "library/LocalUserWorkoutsRepository.h"
#include "training/UserDefaultsFTPRepository.h"

#include <QUrl>

namespace tarvik {

// Returns before the report is sent and passes no outcome back. A workout without a remote id, or
// an environment without a library writer, is skipped.
void AppEnvironment::reportWorkoutStart(const std::optional<std::string>& remoteID) const
{
    if (!remoteID || !libraryWriter)
        return;
    std::string owner;
    try {
        owner = installIdentity.identifier();
    } catch (const std::exception&) {
        FailureNote::caught("read the install identity");
        return; // no identity, no report
    }
    // The task owns copies of the writer, id and owner, so it does not need this environment to
    // stay alive.
    TaskHandle<>::start([writer = libraryWriter, id = *remoteID, owner]() -> QCoro::Task<> {
        try {
            auto report = writer->reportStart(id, owner);
            co_await report;
        } catch (const std::exception&) {
            FailureNote::caught("count a library start");
            // A missed count on the library is not the rider's concern.
        }
    });
}

// No value means that the ids are not known, because a repository is absent or failed to load; an
// empty set means that the rider has none. A failure in the second repository also discards the
// ids already read from the first, so a partial set is never returned.
std::optional<std::set<std::string>> AppEnvironment::ownWorkoutIDs() const
{
    if (!userWorkouts || !importedWorkouts)
        return std::nullopt;
    std::set<std::string> ids;
    try {
        for (const CatalogWorkout& item : userWorkouts->load())
            ids.insert(item.id);
    } catch (const std::exception&) {
        FailureNote::caughtOnce("read created workout ids");
        return std::nullopt;
    }
    try {
        for (const std::string& id : importedWorkouts->ids())
            ids.insert(id);
    } catch (const std::exception&) {
        FailureNote::caughtOnce("read imported workout ids");
        return std::nullopt;
    }
    return ids;
}

AppEnvironment AppEnvironment::live(const RiderSpace& space, const Shared& shared)
{
    const RideStorage storage = RideStorage::live(space.directory);
    // A single object serves as the library to read from, the writer for reported starts and the
    // backend of the likes.
    const auto library = std::make_shared<RemoteLibraryRepository>(
        RemoteLibraryRepository::acceptedBaseURL(Bundle::main().string("VELMORA_LIBRARY_URL")),
        NetworkDataLoader::live(Bundle::main()));
    const auto client = VelmoraClient::live();
    // A space always has a store; its settings suite is that same store in the app, and tests may
    // leave the suite out.
    const std::shared_ptr<KeyValueStore> defaults =
        space.defaults ? std::shared_ptr<KeyValueStore>(space.defaults) : space.store;

    AppEnvironment environment;
    environment.scheduler = shared.scheduler;
    environment.velmoraSync = std::make_shared<VelmoraRideSync>(space.secure, space.store, storage.history, client, shared.scheduler);
    // The clock pointer shares ownership with the scheduler, so the scheduler lives as long as a
    // service that holds its clock.
    environment.trainingZones = std::make_shared<TrainingZones>(
        space.store, std::shared_ptr<const Clock>(shared.scheduler, &shared.scheduler->clock()));
    environment.ftpRepository = std::make_shared<UserDefaultsFTPRepository>(defaults);
    environment.riderProfile = LocalRiderProfileRepository {space.store};
    environment.riderDetails = RiderDetailsStore {space.store};
    const auto clock = std::shared_ptr<const Clock>(shared.scheduler, &shared.scheduler->clock());
    environment.userWorkouts = std::make_shared<LocalUserWorkoutsRepository>(space.store, clock);
    environment.importedWorkouts = std::make_shared<LocalImportedWorkoutsRepository>(space.store, clock);
    environment.scheduledWorkouts = ScheduledWorkoutsRepository {space.store, clock};
    environment.remoteLibrary = library;
    environment.libraryWriter = library;
    environment.libraryCache = LibraryCacheRepository {space.store};
    environment.workoutLikes = std::make_shared<WorkoutLikes>(library, shared.installIdentity);
    environment.intervalsRepository = LocalIntervalsIcuRepository {space.store};
    // Has to follow the assignment of velmoraSync, or the pointer would stay empty. Being weak, it
    // does not let the service's callback keep the sync alive; once the sync is gone the callback
    // reports no session.
    std::weak_ptr<VelmoraRideSync> sync = environment.velmoraSync;
    environment.intervalsService = std::make_shared<ServerIntervalsIcuService>(
        client, [sync]() -> std::optional<VelmoraSession> {
            const auto held = sync.lock();
            return held ? held->session() : std::nullopt;
        },
        environment.intervalsRepository, space.store);
    // Uploads draw on the ride history, so without one the uploader stays null and code that uses
    // it must check.
    if (storage.history)
        environment.intervalsUploader = std::make_shared<IntervalsUploader>(
            environment.intervalsRepository, storage.history, space.store, environment.velmoraSync, client, clock);
    environment.rememberedDevices = shared.rememberedDevices;
    environment.trainer = shared.trainerService;
    environment.rideRecorder = storage.recorder;
    environment.rideHistory = storage.history;
    environment.rideSessionStore = std::make_shared<RideSessionStore>(space.store);
    environment.ridePersistenceError = storage.persistenceError;
    environment.installIdentity = shared.installIdentity;
    environment.riderDefaults = defaults;
    environment.standardSettings = shared.settings;
    environment.analytics = RideAnalytics::shared();
    // Falls back to the trainer service when no separate source of connected devices is given.
    environment.connectedDevices = shared.connectedDevices ? shared.connectedDevices : shared.trainerService;
    // Each call makes a new side-effects object around the shared audio. The scheduler and
    // settings are captured as shared values, so the factory still works after `shared` itself is
    // gone.
    environment.rideSideEffects = [scheduler = shared.scheduler, settings = shared.settings] {
        return std::make_shared<DesktopRideSideEffects>(RideAudio::shared(*scheduler, settings));
    };
    environment.demoDevicesAtLaunch = shared.demoDevices;
    environment.rideWorld = shared.rideWorld;
    return environment;
}

} // namespace tarvik
