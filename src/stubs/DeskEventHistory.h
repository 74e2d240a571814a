#pragma once

#include "stubs/DeskRiddenEvent.h"

#include <optional>
#include <string>

namespace tarvik {

// The events the rider's rides belonged to. Stand-in until the events and clubs store arrives:
// it keeps what the shell remembers for this run only and knows no social store yet.
struct DeskEventHistory {
    // Remembers the event of a ride joined now; a later one of the same id replaces it.
    static void remember(const DeskRiddenEvent& event);
    static void forgetAll();
    // The event behind a workout id of the form "event:" and the event id; none for other ids or
    // an event not remembered.
    static std::optional<DeskRiddenEvent> event(const std::optional<std::string>& workoutID);
};

} // namespace tarvik
