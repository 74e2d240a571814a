#pragma once

#include "events/DeskEvent.h"
#include "events/DeskHostDraft.h"
#include "foundation/Calendar.h"
#include "foundation/Date.h"

#include <string>
#include <vector>

namespace tarvik {

// A suggested first ride for a new club.
struct DeskClubTemplate {
    DeskEvent::Kind kind = DeskEvent::Kind::groupRide;
    std::string title;
    Date start;
    int minutes = 60;
    std::string routeID;

    // The weekly group ride (Tuesday 19:00), the long weekend spin (Sunday 09:30) and the
    // workout together (Thursday 18:30), each at its next time after `now`.
    static std::vector<DeskClubTemplate> all(Date now, const Calendar& calendar);
    // "Tue 19:00 · 60 min · " and the course's short name.
    std::string line() const;
    // A new draft of this ride for the club, repeating weekly.
    DeskHostDraft draft(const std::string& clubID) const;
};

} // namespace tarvik
