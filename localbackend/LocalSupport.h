#pragma once

#include "foundation/JsonFwd.h"

#include <string>

namespace tarvik::localbackend {

class LocalBackend;

// The services beside the account backend that take diagnostics: the crash reporter's
// "POST api/{project}/crash" and "POST api/{project}/feedback" (a JSON object, the project key in
// "X-Tarvik-Key"; a feedback record needs a "message") and the usage-analytics ingestion
// "POST analytics/batch" ({"api_key", "batch": [events]}). Kept in the state's "support" member:
// "crashes", "feedback" and "events" lists. A missing key is refused with 401, a malformed body
// with 400, one larger than `maxBodyBytes` with 413.
class LocalSupport {
public:
    static constexpr int maxBodyBytes = 2 * 1024 * 1024;

    explicit LocalSupport(LocalBackend& backend) : backend(backend) {}
    static void install(LocalBackend& backend);

    // Each stored record: {"project", "key", "body"} for crashes and feedback; the events as sent,
    // each with the "api_key" of its batch.
    Json& crashes();
    Json& feedback();
    Json& events();
    // The events the app's error reporter captured ("POST api/{project}/event"), stored as crashes are.
    Json& captured();

private:
    Json& list(const char* name);
    LocalBackend& backend;
};

} // namespace tarvik::localbackend
