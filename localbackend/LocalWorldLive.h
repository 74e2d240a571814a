#pragma once

#include "foundation/JsonFwd.h"

#include <string>

namespace tarvik::localbackend {

class LocalBackend;

// The shared world's live feed: GET v1/world/live?route=<id> answers {"routeId", "riders"} with
// the riders placed on that course (none: an empty list); without a route, about the course with
// the most riders (no course while nobody rides). Kept in the state's "worldLive" member,
// a map from course id to its rider objects {"id", "d", "v", "p"}.
class LocalWorldLive {
public:
    explicit LocalWorldLive(LocalBackend& backend) : backend(backend) {}
    static void install(LocalBackend& backend);

    // Puts `count` riders on a course (ids from 1, spread along its first kilometre).
    void place(const std::string& routeID, int count);

private:
    Json& riders();
    LocalBackend& backend;
};

} // namespace tarvik::localbackend
