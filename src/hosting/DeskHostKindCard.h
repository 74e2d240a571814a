#pragma once

#include "events/DeskEvent.h"
#include "events/DeskHostDraft.h"

#include <string>
#include <vector>

namespace tarvik {

// One card of the ride step's kinds, as the host sees it for the draft: a group ride, a workout
// together and a race, each with its title, pitch, icon and palette tone (green group rides,
// purple workouts together, orange races). The race shows dimmed as coming soon and cannot be
// chosen; once riders signed up the draft's kind stays, and the other cards say why.
struct DeskHostKindCard {
    DeskEvent::Kind kind = DeskEvent::Kind::groupRide;
    std::string name; // "groupRide", "workoutTogether", "race"
    std::string title;
    std::string pitch;
    std::string icon;
    std::string tone; // "success", "brand", "warning"
    bool selected = false;
    bool enabled = true;
    std::string help; // empty unless the kind is locked
    std::string accessibleName;
    bool soon = false;

    bool operator==(const DeskHostKindCard&) const = default;

    static std::vector<DeskHostKindCard> of(const DeskHostDraft& draft);
    // The kind's name as the cards give it, and its title ("Group ride").
    static std::string nameOf(DeskEvent::Kind kind);
    static std::string titleOf(DeskEvent::Kind kind);
};

} // namespace tarvik
