#pragma once

#include "events/DeskEventRider.h"
#include "events/DeskRepeat.h"
#include "foundation/Date.h"
#include "training/Workout.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

struct DeskAPIEvent;

// One scheduled event (an occurrence of a series carries the series' rule). Compared over every
// field, so an event whose going count changed is another value.
struct DeskEvent {
    enum class Kind { groupRide, workoutTogether, race };
    // Who may see and join it.
    enum class Audience { everyone, friends, members, link };
    // Who hosts it: the service, a rider (name and initials) or a club (its id; name, colour and
    // logo are looked up in the store).
    struct Host {
        enum class Kind { tarvik, rider, club };
        Kind kind = Kind::tarvik;
        std::string name;     // rider
        std::string initials; // rider
        std::string id;       // club

        bool operator==(const Host&) const = default;

        static Host tarvik() { return {}; }
        static Host rider(std::string name, std::string initials) { return {Kind::rider, std::move(name), std::move(initials), {}}; }
        static Host club(std::string id) { return {Kind::club, {}, {}, std::move(id)}; }
    };

    std::string id;
    std::string title;
    Kind kind = Kind::groupRide;
    Date startsAt;
    std::optional<int> minutes;
    std::optional<int> laps;
    std::string routeID;
    Host host;
    Audience audience = Audience::everyone;
    std::optional<std::string> detail; // the backend's short line (a group ride's pace)
    std::optional<std::string> blurb;  // a teaser; none from the backend
    std::optional<std::string> about;  // the host's text, inline markdown
    std::optional<int> going;          // riders signed up, when known
    bool isGoing = false;
    std::optional<int> spots; // none: no limit
    std::optional<DeskRepeat> repeats;
    bool isSpecial = false;
    std::vector<DeskEventRider> riders;
    bool keepTogether = true;
    std::optional<std::string> workoutZWO;
    bool canManage = false;

    bool operator==(const DeskEvent&) const = default;

    // The event as the backend sent it: unknown kinds read as a group ride, unknown
    // visibilities as everyone, unknown hosts as the service; the first participant of an event
    // the rider goes to is the rider ("me").
    static DeskEvent fromAPI(const DeskAPIEvent& api);
    // "friends", "club" (members), "link"; anything else is everyone.
    static Audience audienceFromAPI(std::string_view visibility);
    // "workout_together", "race"; anything else is a group ride.
    static Kind kindFromAPI(std::string_view kind);
    // The kind as the backend names it: "group_ride", "workout_together" or "race".
    static const char* kindToAPI(Kind kind);

    // A workout together's own workout, led in by free riding until the start when `now` is
    // before it; none for other kinds, without a workout or when it cannot be read.
    std::optional<Workout> penWorkout(Date now) const;
    // The workout ridden for the event at `now`, named after the event: the pen workout, else a
    // six-hour free ride, so a group ride can go on past its set length.
    Workout rideWorkout(Date now) const;
};

} // namespace tarvik
