#pragma once

#include "events/DeskEvent.h"
#include "events/DeskForYou.h"
#include "foundation/Calendar.h"
#include "foundation/Date.h"

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tarvik {

// The events page's sections.
struct DeskEventsHome {
    std::optional<DeskEvent> special;
    std::vector<DeskEvent> next;     // every one the rider goes to, in order
    std::vector<DeskForYou> forYou;  // the first 4 of the rider's clubs not joined yet
    std::vector<DeskEvent> featured; // the first 3 the service hosts
    std::vector<DeskEvent> upcoming; // all of them, in order

    struct Filter {
        std::optional<DeskEvent::Kind> kind; // none: every kind
        std::string title;
        bool operator==(const Filter&) const = default;
    };
    struct Day {
        Date day; // its first moment
        std::vector<DeskEvent> events;
        bool operator==(const Day&) const = default;
    };

    DeskEventsHome() = default;
    // From the events in showing order and the ids of the rider's clubs; never a special event.
    DeskEventsHome(const std::vector<DeskEvent>& events, const std::set<std::string>& clubIDs);

    bool operator==(const DeskEventsHome&) const = default;

    // Signed out, or no upcoming, special or featured event.
    bool isEmpty(bool signedOut) const;
    // "All", "Group rides", "Workouts", "Races".
    static std::vector<Filter> filters();
    // The events by the day of their start, days ascending, each day's in the given order.
    static std::vector<Day> days(const std::vector<DeskEvent>& events, const Calendar& calendar);
    // The first two featured events, for a club with nothing planned.
    std::vector<DeskEvent> meanwhile() const;
};

} // namespace tarvik
