#pragma once

#include "foundation/Calendar.h"
#include "foundation/Date.h"
#include "stubs/events/DeskEvent.h"

#include <optional>
#include <string>

namespace tarvik {

// Who may see a hosted ride when it is not open to everyone.
enum class DeskEventAudience { everyone, friends, members, link };

// How a series repeats.
struct DeskRepeat {
    enum class Unit { week, month };
    int every = 1;
    Unit unit = Unit::week;

    bool operator==(const DeskRepeat&) const = default;
};

// A ride to host, made by the events and clubs pages and handed to the host-a-ride sheet.
// Stand-in until group-ride hosting arrives with its sheet; it keeps these fields.
struct DeskHostDraft {
    std::string id;
    std::optional<std::string> clubID;
    bool everyone = true;
    DeskEventAudience privateAudience = DeskEventAudience::link;
    DeskEvent::Kind kind = DeskEvent::Kind::groupRide;
    bool keepTogether = true;
    std::string title;
    std::string about;
    Date start;
    std::optional<DeskRepeat> repeats;
    int minutes = 60;
    std::optional<int> spots;
    std::optional<std::string> routeID;
    std::optional<std::string> workout;
    std::optional<std::string> editing;
    bool kindLocked = false;

    bool operator==(const DeskHostDraft&) const = default;

    // The first 19:00 at least two hours after `now`; two hours on when the calendar finds none.
    static Date defaultStart(Date now, const Calendar& calendar);
    // A new club ride: an hour-long group ride for everyone, kept together, starting at the
    // default start, under a fresh id.
    static DeskHostDraft forClub(const std::string& clubID, Date now, const Calendar& calendar);
};

} // namespace tarvik
