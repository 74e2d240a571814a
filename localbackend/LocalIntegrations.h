#pragma once

#include "foundation/Json.h"
#include "localbackend/LocalExchange.h"

#include <memory>
#include <optional>
#include <string>

namespace tarvik::localbackend {

class LocalBackend;

// The account backend's integration endpoints and loopback stand-ins of the services behind
// them: the authorise pages of the browser connect (a button that returns through the app's
// "tarvik://" link with the code and the state), the proof-key check of the complete call,
// Strava's capacity refusal, and an Intervals.icu API with API-key auth, planned events with
// their workout files and an upload endpoint. The connections live in the user's
// "integrations" member, the services in the state's "services" member.
class LocalIntegrations {
public:
    explicit LocalIntegrations(LocalBackend& backend) : backend(backend) {}
    static void install(LocalBackend& backend);

    // A code as the authorise page hands it out for `challenge`, without the page: for tests of
    // the complete call itself.
    std::string issueCode(const std::string& userID, const std::string& provider, const std::string& challenge);

    // Strava refuses new connections (503 "strava_full") while this is on.
    void setStravaFull(bool full);

    // An Intervals.icu athlete whose personal API key is `key`; planned events and uploads are
    // kept per athlete.
    void addIntervalsAthlete(const std::string& athleteID, const std::string& key);
    // The athlete's key stops working, as when the rider deletes it at Intervals.icu: relayed
    // calls are refused and the connection needs a reconnect.
    void revokeIntervalsKey(const std::string& athleteID);
    // A planned event: "id", "startDateLocal", optional "name", "durationS", "tss"; `zwo` is its
    // workout file (none: no structured steps).
    void planIntervalsEvent(const std::string& athleteID, Json event, std::optional<std::string> zwo);
    // The activities uploaded to the athlete, by the backend's activity id.
    Json intervalsUploads(const std::string& athleteID);
    // The Intervals.icu athlete connected to a tarvik user; none while not connected.
    std::optional<std::string> intervalsAthleteOf(const std::string& userID);

    // For trying the app: an Intervals.icu athlete with the key `key`, every athlete connected from
    // now on finds a workout planned for today and one for tomorrow, and TrainingPeaks is offered.
    void seedDemo(const std::string& key);

    // The snapshot's catalogue lists `provider` besides Strava from now on.
    void offer(const std::string& provider);
    Json& services();

private:
    // Today's and tomorrow's planned workouts of a new athlete while the demo is seeded.
    void planDemo(const std::string& athleteID);

    // The signed-in user of a request, or the refusal to answer.
    static std::optional<LocalResponse> signedIn(LocalBackend& at, const LocalRequest& r, std::string* user);
    // The user's connection to `provider`; none while not connected.
    static Json* connection(LocalBackend& at, const std::string& user, const std::string& provider);
    // The Intervals.icu athlete behind a user's connection, or the refusal to answer: 404 while not
    // connected, 409 once the service stopped accepting the key (the connection then needs a
    // reconnect).
    std::optional<LocalResponse> athleteOf(const std::string& user, Json** athlete);
    // A ride the backend holds for `user`, to forward to the athlete's upload endpoint.
    static Json* owned(LocalBackend& at, const std::string& user, const std::string& id);

    // The endpoints `install` registers, by what they serve.
    static void routeConnecting(LocalBackend& backend, const std::shared_ptr<LocalIntegrations>& shared);
    static void routeSettings(LocalBackend& backend, const std::shared_ptr<LocalIntegrations>& shared);
    static void routeIntervals(LocalBackend& backend, const std::shared_ptr<LocalIntegrations>& shared);
    static void routeIntervalsApi(LocalBackend& backend, const std::shared_ptr<LocalIntegrations>& shared);

    LocalBackend& backend;
};

} // namespace tarvik::localbackend
