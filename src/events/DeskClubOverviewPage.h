#pragma once

#include "events/DeskClubOverview.h"
#include "events/DeskEvent.h"
#include "events/DeskSignUpRow.h"
#include "foundation/Calendar.h"
#include "foundation/Date.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// What the club pages show of one club: the overview's lead card (the next ride, else what to
// do about having none), its other rides ahead, recent rides, featured rides to ride meanwhile,
// a new club's first steps and ride templates, the about card and who rides now; and the rows
// of the events tab. Texts are the display locale's.
struct DeskClubOverviewPage {
    // Which card leads: the next ride, nothing planned (a member), lapsed (a manager whose club
    // has ridden) or getting started (a manager whose club has not).
    enum class Lead { next,
                      nothingPlanned,
                      lapsed,
                      gettingStarted };

    // A coming club ride's row.
    struct Event {
        std::string id;
        std::string title;
        DeskEvent::Kind kind = DeskEvent::Kind::groupRide;
        std::string when;    // the badge's day and time
        std::string details; // course, length and going count, joined
        bool isGoing = false;
        std::string routeID;
        std::string join; // "Back to the ride", "Join the pen", "Join the ride", or empty
        // The list row's date block, time, course line and going count, and the sign-up
        // button's row at this moment.
        std::string weekday;
        std::string day;
        std::string time;
        std::string courseLine;
        std::string going;
        DeskSignUpRow action;
        bool operator==(const Event&) const = default;
    };
    // A past club ride's card.
    struct Ride {
        std::string id;
        std::string title;
        DeskEvent::Kind kind = DeskEvent::Kind::groupRide;
        std::string when;
        std::string details;             // course, length and how many rode, joined
        std::vector<std::string> riders; // initials
        std::string facts;               // day, kind and length, joined
        std::string signedUp;            // "12 signed up"
        bool operator==(const Ride&) const = default;
    };
    // A featured ride under the cards that say nothing is planned.
    struct Featured {
        std::string id;
        std::string title;
        DeskEvent::Kind kind = DeskEvent::Kind::groupRide;
        std::string when;
        std::string routeID;
        DeskSignUpRow action;
        bool operator==(const Featured&) const = default;
    };
    struct Step {
        std::string title;
        std::string subtitle;
        bool done = false;
        bool operator==(const Step&) const = default;
    };
    struct Idea {
        std::string title;
        DeskEvent::Kind kind = DeskEvent::Kind::groupRide;
        std::string line;
        bool operator==(const Idea&) const = default;
    };
    struct Rider {
        std::string id;
        std::string name;
        std::string initials;
        std::string line;
        bool operator==(const Rider&) const = default;
    };
    // Where the page stands: its clock, the featured rides and the ride the rider is on.
    struct Context {
        Date now;
        Calendar calendar = Calendar::fixed(0);
        std::vector<DeskEvent> featured;
        // The page knows the rider's rides (a window with a ride screen); without, nothing joins.
        bool knowsRides = false;
        bool rideUnderway = false;
        std::function<bool(const DeskEvent&)> riding;
        // The start a repeat of the last ride gets.
        std::function<Date(const DeskClubRide&)> repeatStart;
    };

    Lead lead = Lead::gettingStarted;
    std::optional<Event> next;
    std::vector<Event> upcoming; // after the next
    std::vector<Ride> recent;    // the first three
    std::vector<Featured> meanwhile;
    std::string nothingLine;
    std::string lapsedLine;
    std::string repeatTitle;
    std::string repeatDate;
    std::vector<Step> steps;
    std::string doneLine;
    std::vector<Idea> templates;
    std::string about;
    bool addAbout = false;
    int memberCount = 0;
    std::vector<Rider> riding;
    std::vector<std::string> faces; // initials
    int more = 0;
    bool alone = false;
    std::string meInitials;

    bool operator==(const DeskClubOverviewPage&) const = default;

    static DeskClubOverviewPage of(const DeskClubOverview& overview, const Context& context);
    // `prominent`: the next ride card's sign-up button, the kind that stands out.
    static Event eventOf(const DeskEvent& event, const Context& context, bool prominent = false);
    static Ride rideOf(const DeskClubRide& ride);
    // The way into a coming ride now: "Back to the ride" while on it, for a rider going and on no
    // other ride "Join the pen" while its pen is open and "Join the ride" while a group ride is
    // under way; else none.
    static std::string joinTitle(const DeskEvent& event, const Context& context);
};

} // namespace tarvik
