#pragma once

namespace tarvik::localbackend {

class LocalBackend;

// Signing up for an event and leaving it on the local backend, over the events LocalEvents
// keeps and the own rides of the clubs the rider is in (LocalClubs): PUT v1/events/{event}/going adds the signed-in rider (refused "full" once every seat
// is taken), DELETE takes them off; both answer the event as the rider now sees it. Refusals
// such as "started" come from faults on demand.
class LocalEventSignUps {
public:
    LocalEventSignUps() = delete;

    // After LocalEvents::install.
    static void install(LocalBackend& backend);
};

} // namespace tarvik::localbackend
