#pragma once

#include "account/VelmoraSession.h"
#include "foundation/KeyValueStore.h"
#include "integrations/IntervalsIcuProviding.h"
#include "integrations/intervals/LocalIntervalsIcuRepository.h"

#include <functional>
#include <memory>
#include <optional>

namespace tarvik {

class VelmoraClient;

// Intervals.icu through the account backend: the planned workouts of the signed-in account and
// each event's workout file, kept in the rider's settings under "intervals_zwo_cache_v1" (at
// most 200 files; a full cache starts afresh). Main thread.
class ServerIntervalsIcuService final : public IntervalsIcuProviding {
public:
    static constexpr const char* cacheKey = "intervals_zwo_cache_v1";
    static constexpr std::size_t cacheLimit = 200;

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
    std::map<std::string, std::string> cached() const;

    std::shared_ptr<VelmoraClient> client;
    std::function<std::optional<VelmoraSession>()> session;
    LocalIntervalsIcuRepository repository;
    std::shared_ptr<KeyValueStore> cache;
};

} // namespace tarvik
