#pragma once

#include "foundation/Date.h"
#include "stubs/events/DeskEvent.h"

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tarvik {

// Why an event is suggested to the rider.
struct DeskForYouReason {
    enum class Kind { friendsGoing, usualTime, yourClub };

    Kind kind = Kind::yourClub;
    int friends = 0; // friendsGoing

    bool operator==(const DeskForYouReason&) const = default;

    // "3 friends going", "Your usual time"; none for the rider's club.
    std::optional<std::string> text() const;
};

// A suggested event and why.
struct DeskForYou {
    DeskEvent event;
    DeskForYouReason reason;

    bool operator==(const DeskForYou&) const = default;
};

// The events page's sections. Stand-in until the events and clubs model arrives with it.
struct DeskEventsHome {
    std::optional<DeskEvent> special;
    std::vector<DeskEvent> next;       // coming events the rider goes to
    std::vector<DeskForYou> forYou;    // suggestions
    std::vector<DeskEvent> featured;   // the service's own
    std::vector<DeskEvent> upcoming;   // everything, in order

    bool operator==(const DeskEventsHome&) const = default;

    // From the events in showing order and the ids of the rider's clubs: the first 2 the rider
    // goes to, the first 4 of the rider's clubs not yet joined, the first 3 the service hosts,
    // and all of them; no special event.
    static DeskEventsHome assemble(const std::vector<DeskEvent>& events, const std::set<std::string>& clubIDs);
    // Signed out, or no special, upcoming or featured event.
    bool isEmpty(bool signedOut) const;
    // The kind chips: (none, "All"), "Group rides", "Workouts", "Races".
    static std::vector<std::pair<std::optional<DeskEvent::Kind>, std::string>> filters();
    // The events by local day of their start, days ascending, each day's in the given order.
    static std::vector<std::pair<Date, std::vector<DeskEvent>>> days(const std::vector<DeskEvent>& events);
};

} // namespace tarvik
