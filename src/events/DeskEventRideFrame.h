#pragma once

#include "events/DeskEvent.h"
#include "foundation/Date.h"

#include <optional>
#include <string>

namespace tarvik {

// What the in-ride event views show at one tick of the event ride: the event (none when the
// rider rides none), the moment on the event clock, the cancellation notice, whether the group
// has dropped the rider, and a one-shot request to the ride camera.
struct DeskEventRideFrame {
    // Switch to the overview of the start, or leave it for the normal camera.
    enum class Camera { overview, release };

    std::optional<DeskEvent> event;
    Date now;
    std::optional<std::string> cancelled;
    bool dropped = false;
    std::optional<Camera> camera;

    bool operator==(const DeskEventRideFrame&) const = default;
};

} // namespace tarvik
