#pragma once

#include "foundation/Calendar.h"
#include "foundation/Date.h"
#include "stubs/events/DeskEvent.h"

#include <optional>
#include <string>

namespace tarvik {

// A ride the rider is about to host, as the events and clubs pages hand it to the host-a-ride
// sheet. Stand-in until the events and clubs model arrives with the draft and the group-ride
// hosting subsystem with the sheet that edits it; the home only keeps it and shows it.
struct DeskHostDraft {
    std::string id;
    std::optional<std::string> clubID; // none: hosted as the rider
    bool everyone = true;
    DeskEvent::Audience privateAudience = DeskEvent::Audience::link;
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
    std::optional<std::string> editing; // the id of the event being edited
    bool kindLocked = false;

    bool operator==(const DeskHostDraft&) const = default;

    // The first 19:00 at least two hours after `now`; two hours on when the calendar finds none.
    static Date defaultStart(Date now, const Calendar& calendar);
    // The events page's "Host a ride": a fresh hour-long group ride for everyone, kept together,
    // at the default start.
    static DeskHostDraft newRide(Date now, const Calendar& calendar);
    // The same ride hosted by a club.
    static DeskHostDraft forClub(const std::string& clubID, Date now, const Calendar& calendar);
};

} // namespace tarvik
