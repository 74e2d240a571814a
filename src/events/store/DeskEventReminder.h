#pragma once

#include "foundation/Date.h"

#include <string>

namespace tarvik {

// A reminder of an event the rider signed up for: shown a quarter of an hour before its start.
struct DeskEventReminder {
    std::string eventID;
    Date fireAt;
    std::string title;
    std::string body; // "Starts at 18:30. The pen opens at 18:20."

    bool operator==(const DeskEventReminder&) const = default;
};

} // namespace tarvik
