#pragma once

#include "events/DeskEvent.h"
#include "events/DeskForYouReason.h"

namespace tarvik {

// A suggested event and why.
struct DeskForYou {
    DeskEvent event;
    DeskForYouReason reason;

    bool operator==(const DeskForYou&) const = default;
};

} // namespace tarvik
