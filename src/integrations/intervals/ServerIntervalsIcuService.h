#pragma once

#include "account/VelmoraSession.h"
#include "foundation/KeyValueStore.h"
#include "integrations/IntervalsIcuProviding.h"
#include "integrations/intervals/IntervalsWorkoutFileCache.h"
#include "integrations/intervals/LocalIntervalsIcuRepository.h"

#include <functional>
#include <memory>
#include <optional>

namespace tarvik {

class VelmoraClient;

// Intervals.icu through the account backend: the planned workouts of the signed-in account and
// each event's workout file, kept in the rider's settings by IntervalsWorkoutFileCache. Main
// thread.
class ServerIntervalsIcuService final : public IntervalsIcuProviding {
public:
    // `session` gives the signed-in session of the moment.
    ServerIntervalsIcuService(std::shared_ptr<VelmoraClient> client, std::function<std::optional<VelmoraSession>()> session,
                              LocalIntervalsIcuRepository repository, std::shared_ptr<KeyValueStore> cache);

    bool isConnected() override { return repository.isConnected(); }
    bool showWorkouts() override { return repository.showWorkouts(); }
    // Throws IntervalsIcuError notConnected without a session.
    QCoro::Task<std::vector<PlannedWorkout>> plannedWorkouts(Date oldest, Date newest) override;
    // The cached file, else the backend's, cached then; a cache that fails never fails the call.
    QCoro::Task<std::string> workoutZWO(std::string eventID) override;

private:
    std::shared_ptr<VelmoraClient> client;
    std::function<std::optional<VelmoraSession>()> session;
    LocalIntervalsIcuRepository repository;
    IntervalsWorkoutFileCache files;
};

} // namespace tarvik
