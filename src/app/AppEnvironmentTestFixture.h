#pragma once

// An environment of fakes for the models and loops of an opened rider: everything in memory, a
// fake trainer, a library that answers after a set time, and the test's virtual clock.

#include "app/AppEnvironment.h"
#include "app/RiderSpace.h"
#include "devices/FakeTrainerService.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "foundation/InMemorySecureStringStore.h"
#include "foundation/Sleep.h"
#include "stubs/IntervalsUploader.h"
#include "training/UserDefaultsFTPRepository.h"

#include <memory>
#include <optional>

namespace tarvik::testing_support {

// A backend that is never reached.
class NoBackend final : public VelmoraServing {
public:
    std::string baseURL() const override { return "https://backend.invalid/"; }
    QCoro::Task<> signOut(VelmoraSession) override { co_return; }
};

// The shared library: its rows arrive after `seconds` of virtual time, or it fails.
class TestLibrary final : public RemoteLibraryProviding {
public:
    explicit TestLibrary(Scheduler& scheduler) : scheduler(scheduler) {}

    QCoro::Task<std::vector<Json>> workouts(std::string) override
    {
        ++requests;
        co_await sleepFor(scheduler, seconds);
        if (fails)
            throw MessageError("offline");
        co_return rows;
    }

    Scheduler& scheduler;
    double seconds = 0;
    bool fails = false;
    int requests = 0;
    std::vector<Json> rows {Json::object({{"id", "w1"}})};
};

struct TestEnvironment {
    std::shared_ptr<Scheduler> scheduler;
    std::shared_ptr<FakeTrainerService> trainer = std::make_shared<FakeTrainerService>();
    std::shared_ptr<KeyValueStore> settings = std::make_shared<InMemoryKeyValueStore>();
    std::shared_ptr<TestLibrary> library = std::make_shared<TestLibrary>(*scheduler);

    // A rider's environment over `space` (its store also serves as the settings suite).
    AppEnvironment operator()(const RiderSpace& space, std::shared_ptr<VelmoraServing> service) const
    {
        AppEnvironment environment;
        environment.scheduler = scheduler;
        environment.velmoraSync = std::make_shared<VelmoraRideSync>(space.secure, space.store, std::move(service));
        environment.trainingZones = std::make_shared<TrainingZones>(
            space.store, std::shared_ptr<const Clock>(scheduler, &scheduler->clock()));
        environment.ftpRepository = std::make_shared<UserDefaultsFTPRepository>(space.store);
        environment.riderProfile = LocalRiderProfileRepository {space.store};
        environment.riderDetails = RiderDetailsStore {space.store};
        environment.remoteLibrary = library;
        environment.libraryCache = LibraryCacheRepository {space.store};
        environment.intervalsUploader = std::make_shared<IntervalsUploader>();
        environment.rememberedDevices = std::make_shared<LocalRememberedDevicesRepository>(settings);
        environment.trainer = trainer;
        environment.rideSessionStore = RideSessionStore {space.store};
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

} // namespace tarvik::testing_support
