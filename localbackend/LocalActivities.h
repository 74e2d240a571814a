#pragma once

#include "foundation/Json.h"
#include "localbackend/LocalExchange.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarvik::localbackend {

class LocalBackend;

// The activities of the local backend: upload capabilities, upload-init (one activity per user
// and client activity id, so a repeated upload never makes a second one), the file PUT, complete,
// status, lists, details and the Strava export. Kept in the state's "activities" member. Once
// processed, an activity carries the start and totals its FIT file gives (LocalFitTotals).
class LocalActivities {
public:
    explicit LocalActivities(LocalBackend& backend) : backend(backend) {}
    static void install(LocalBackend& backend);

    // The activities of a user.
    int count(const std::string& userID);
    Json& activity(const std::string& id);
    // Status reads that still answer "processing" after complete (0: ready at once).
    void setProcessingReads(int reads);
    // Export reads that still answer "queued" after the export was asked for.
    void setStravaReads(int reads);
    // What upload-capabilities answers.
    void setCapabilities(Json capabilities);
    void setMaxBytes(std::int64_t bytes);
    // Work the backend does once an activity's processing ends (its status turns "ready"): the
    // forwards to the services the owner has set to take every ride. Called with the owner's id
    // and the activity.
    void afterProcessing(std::function<void(const std::string& userID, const Json& activity)> work);

private:
    // The endpoints `install` registers, by what they serve.
    static void routeUploads(LocalBackend& backend, const std::shared_ptr<LocalActivities>& shared);
    static void routeActivities(LocalBackend& backend, const std::shared_ptr<LocalActivities>& shared);
    static void routeStravaExport(LocalBackend& backend, const std::shared_ptr<LocalActivities>& shared);
    Json& activities();
    // The signed-in owner of the request, or a refusal.
    static std::optional<LocalResponse> owner(LocalBackend& backend, LocalRequest& r, std::string* userID);
    // The owner's activity named in the path, or a 404.
    std::pair<Json*, std::optional<LocalResponse>> owned(LocalRequest& r, std::string* userID);
    // The status word, moving a processed activity on by one read.
    std::string statusOf(Json& item);
    static bool stravaConnected(LocalBackend& backend, const std::string& user);
    // With Strava connected and its automatic export on (the default), a ready ride goes to
    // Strava on its own, as the backend does after processing.
    static bool stravaAutoExports(LocalBackend& backend, const std::string& user);
    LocalBackend& backend;
    std::vector<std::function<void(const std::string&, const Json&)>> processed;
};

} // namespace tarvik::localbackend
