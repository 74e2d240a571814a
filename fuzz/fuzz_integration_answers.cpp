// Fuzz target: the backend's answers about the rider's services as the client reads them. The
// first byte picks the call, the second the answer's status, the rest is the answer's body, given
// to every request the call makes: Intervals.icu (its key, settings, planned events, a workout's
// ZWO, an upload's state), Strava (settings, a ride's description, earlier rides), TrainingPeaks
// (settings, the plan's copy), and the settings, end and disconnect of a service's sign-in for
// each service. A call either comes back or fails with the client's own error, and always ends.
#include "AnsweringLoader.h"
#include "FuzzInput.h"
#include "account/client/VelmoraClient.h"
#include "foundation/Calendar.h"
#include "foundation/Date.h"

#include <cmath>
#include <memory>

namespace {

using namespace tarvik;
using fuzz::settle;

const VelmoraSession session {"token", "rider-1", "rider@example.test"};

template<class T>
T outcome(QCoro::Task<T> call)
{
    std::optional<T> value;
    auto keep = [](QCoro::Task<T> task, std::optional<T>* into) -> QCoro::Task<T> {
        T got = co_await std::move(task);
        *into = got;
        co_return got;
    };
    settle(keep(std::move(call), &value));
    return value.value_or(T {});
}

void call(std::uint8_t which, const std::shared_ptr<fuzz::AnsweringLoader>& loader)
{
    const auto client = std::make_shared<VelmoraClient>(QUrl(QStringLiteral("https://api.example.test/")), loader);
    static constexpr RideIntegration services[] = {RideIntegration::strava, RideIntegration::intervals, RideIntegration::trainingPeaks,
                                                   RideIntegration::discord, RideIntegration::appleHealth};
    const RideIntegration service = services[(which / 24) % 5];
    switch (which % 24) {
    case 0: settle(client->connectIntervals("key-1", true, session)); break;
    case 1: settle(client->intervalsSettings(session)); break;
    case 2: {
        const Date from = Date::fromUnix(1.8e9);
        const auto planned = outcome(client->intervalsEvents(from, from.addingSeconds(7 * 86400), session, Calendar::fixed(0)));
        for (const PlannedWorkout& workout : planned) {
            if ((workout.duration && !std::isfinite(*workout.duration)) || (workout.tss && !std::isfinite(*workout.tss)))
                fuzz::fail("a planned workout of a length or load that is no number");
        }
        break;
    }
    case 3: settle(client->intervalsWorkoutZWO("event-1", session)); break;
    case 4: settle(client->intervalsUpload("activity-1", true, session)); break;
    case 5: settle(client->intervalsUpload("activity-1", false, session)); break;
    case 6: settle(client->stravaSettings(session)); break;
    case 7: settle(client->updateStravaSettings(true, std::nullopt, session)); break;
    case 8: settle(client->setStravaRideDescription(true, "activity-1", session)); break;
    case 9: settle(client->stravaEarlierRides(session)); break;
    case 10: settle(client->stravaEarlierRideList(session)); break;
    case 11: settle(client->sendStravaEarlierRides(session, std::vector<std::string> {"a-1", "a-2"})); break;
    case 12: settle(client->sendStravaEarlierRides(session, std::nullopt)); break;
    case 13: settle(client->declineStravaEarlierRides(session)); break;
    case 14: settle(client->trainingPeaksSettings(session)); break;
    case 15: settle(client->updateTrainingPeaksSettings(Json {{"autoUpload", true}}, session)); break;
    case 16: settle(client->syncTrainingPeaks("2027-01-02", session)); break;
    case 17: settle(client->completeIntegration(service, "code", "verifier", session)); break;
    case 18: settle(client->disconnectIntegration(service, session)); break;
    case 19: settle(client->updateIntegrationSettings(service, Json {{"autoUpload", false}}, session)); break;
    case 20: settle(client->integrationAuthorizationURL(service, "tarvik://integrations/done", "challenge", session)); break;
    case 21: settle(client->integrationAthlete(service, session)); break;
    case 22: settle(client->integrationZones(service, session)); break;
    case 23: settle(client->integrationSnapshot(session)); break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return tarvik::fuzz::answerOnce(data, size, call);
}
