#pragma once

#include "foundation/Json.h"
#include "localbackend/LocalExchange.h"

#include <memory>
#include <optional>
#include <string>

namespace tarvik::localbackend {

class LocalBackend;

// The rest of the account backend's integration endpoints, each over a loopback stand-in of its
// service: Strava's settings, a ride's description switch and the backfill of rides from before
// the connection; a TrainingPeaks calendar whose plan the sync call copies into the account's
// scheduled workouts; and a Discord status sink that takes the rider's ride status. Faults come
// from the backend's per-endpoint faults. State lives in the state's "standIns" member.
class LocalServiceStandIns {
public:
    explicit LocalServiceStandIns(LocalBackend& backend) : backend(backend) {}
    static void install(LocalBackend& backend);

    // Earlier rides of the user that the backfill offers: {"id", "name", "startedAt", "movingTimeS"}.
    void addEarlierRide(const std::string& userID, Json ride);
    // The rides handed over, in the order the backend got them.
    Json backfilled(const std::string& userID);

    // A workout on the user's TrainingPeaks calendar: "id", "date" ("yyyy-MM-dd"), "name" and
    // the ZWO text of its steps.
    void planTrainingPeaks(const std::string& userID, Json workout);
    // While set, TrainingPeaks takes no ride of the user: an upload ends "failed" with `message`;
    // none takes rides again.
    void refuseTrainingPeaksUploads(const std::string& userID, std::optional<std::string> message);
    // While set, a ride TrainingPeaks takes for the user answers `address` as its calendar
    // address (a service that sends anything); none answers the service's own again.
    void answerTrainingPeaksCalendar(const std::string& userID, std::optional<std::string> address);
    // Hands a ride the user's account holds to TrainingPeaks and keeps its export state: failed
    // while uploads are refused, else uploaded.
    Json sendToTrainingPeaks(const std::string& userID, const std::string& activityID);
    // The rides handed to TrainingPeaks for the user, by the backend's activity id.
    Json trainingPeaksUploads(const std::string& userID);
    // The Discord statuses posted for the user, oldest first.
    Json discordStatuses(const std::string& userID);

    Json& standIns();

private:
    // The signed-in user of a request, or the refusal to answer.
    static std::optional<LocalResponse> signedIn(LocalBackend& at, const LocalRequest& r, std::string* user);
    // The user's connection of a service, or none.
    static Json* connection(LocalBackend& at, const std::string& user, const std::string& provider);
    // Connected and not waiting for a reconnect.
    static bool connected(LocalBackend& at, const std::string& user, const std::string& provider);
    // The backfill: the earlier rides still to send, those handed over, and whether asked.
    Json backfillState(const std::string& user);
    // A ride the account holds, for a TrainingPeaks upload.
    static Json* owned(LocalBackend& at, const std::string& user, const std::string& id);

    // The endpoints `install` registers, by what they serve.
    static void routeStravaSettings(LocalBackend& backend, const std::shared_ptr<LocalServiceStandIns>& shared);
    static void routeBackfill(LocalBackend& backend, const std::shared_ptr<LocalServiceStandIns>& shared);
    static void routeTrainingPeaks(LocalBackend& backend, const std::shared_ptr<LocalServiceStandIns>& shared);
    static void routeDiscord(LocalBackend& backend, const std::shared_ptr<LocalServiceStandIns>& shared);

    LocalBackend& backend;
};

} // namespace tarvik::localbackend
