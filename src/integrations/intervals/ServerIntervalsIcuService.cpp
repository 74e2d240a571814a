#include "integrations/intervals/ServerIntervalsIcuService.h"

#include "account/IntervalsIcuError.h"
#include "account/client/VelmoraClient.h"
#include "diagnostics/SupportLog.h"
#include "foundation/KeyValueStoreJson.h"
#include "foundation/FailureNote.h"

namespace tarvik {

ServerIntervalsIcuService::ServerIntervalsIcuService(std::shared_ptr<VelmoraClient> client,
                                                     std::function<std::optional<VelmoraSession>()> session,
                                                     LocalIntervalsIcuRepository repository,
                                                     std::shared_ptr<KeyValueStore> cache)
    : client(std::move(client)), session(std::move(session)), repository(std::move(repository)), cache(std::move(cache))
{
}

QCoro::Task<std::vector<PlannedWorkout>> ServerIntervalsIcuService::plannedWorkouts(Date oldest, Date newest)
{
    const auto account = session ? session() : std::nullopt;
    if (!account || !client)
        throw IntervalsIcuError(IntervalsIcuError::Kind::notConnected);
    auto loading = client->intervalsEvents(oldest, newest, *account);
    co_return co_await loading;
}

std::map<std::string, std::string> ServerIntervalsIcuService::cached() const
{
    try {
        return readJSON<std::map<std::string, std::string>>(*cache, cacheKey).value_or(std::map<std::string, std::string> {});
    } catch (const std::exception&) {
        FailureNote::caughtOnce("read Intervals.icu cache");
        return {};
    }
}

QCoro::Task<std::string> ServerIntervalsIcuService::workoutZWO(std::string eventID)
{
    if (const auto files = cached(); files.contains(eventID))
        co_return files.at(eventID);
    const auto account = session ? session() : std::nullopt;
    if (!account || !client)
        throw IntervalsIcuError(IntervalsIcuError::Kind::notConnected);
    auto fetching = client->intervalsWorkoutZWO(eventID, *account);
    const std::string text = co_await fetching;
    auto files = cached();
    if (files.size() >= cacheLimit)
        files.clear();
    files[eventID] = text;
    try {
        writeJSON(*cache, cacheKey, files);
    } catch (const std::exception& error) {
        SupportLog::shared().note(SupportLog::Area::app, std::string("intervals zwo cache failed: ") + error.what());
    }
    co_return text;
}

} // namespace tarvik
