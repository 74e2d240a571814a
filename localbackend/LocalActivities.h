#pragma once

#include "foundation/Json.h"

#include <functional>
#include <string>
#include <vector>

namespace tarvik::localbackend {

class LocalBackend;

// The activities of the local backend: upload capabilities, upload-init (one activity per user
// and client activity id, so a repeated upload never makes a second one), the file PUT, complete,
// status, lists, details and the Strava export. Kept in the state's "activities" member.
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
    Json& activities();
    LocalBackend& backend;
    std::vector<std::function<void(const std::string&, const Json&)>> processed;
};

} // namespace tarvik::localbackend
