#pragma once

#include "foundation/Json.h"

#include <string>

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

private:
    Json& activities();
    LocalBackend& backend;
};

} // namespace tarvik::localbackend
