/*
 * Answers for planned workouts and their files with whatever session is current when the call is
 * made. Planned workouts are asked of the backend each time, while a file is looked for in the
 * cache first and handed to it after a fetch.
 */
#include "integrations/intervals/ServerIntervalsIcuService.h"

#include "account/IntervalsIcuError.h"
#include "account/client/VelmoraClient.h"

namespace tarvik {

ServerIntervalsIcuService::ServerIntervalsIcuService(std::shared_ptr<VelmoraClient> client,
                                                     std::function<std::optional<VelmoraSession>()> session,
                                                     LocalIntervalsIcuRepository repository,
                                                     std::shared_ptr<KeyValueStore> cache)
    : client(std::move(client)), session(std::move(session)), repository(std::move(repository)), files(std::move(cache))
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

QCoro::Task<std::string> ServerIntervalsIcuService::workoutZWO(std::string eventID)
{
    // Comes before the session is asked for, so a file already kept is served to a signed-out
    // rider too.
    if (auto file = files.file(eventID))
        co_return *file;
    const auto account = session ? session() : std::nullopt;
    if (!account || !client)
        throw IntervalsIcuError(IntervalsIcuError::Kind::notConnected);
    auto fetching = client->intervalsWorkoutZWO(eventID, *account);
    const std::string text = co_await fetching;
    // The cache may decline the text, for its size or its content; the caller gets it either way.
    files.keep(eventID, text);
    co_return text;
}

} // namespace tarvik
