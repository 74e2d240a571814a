#pragma once

#include "foundation/Date.h"
#include "training/Workout.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarvik {

class DeskSocial;

// A rider signed up for an event.
struct DeskEventRider {
    std::string id; // "me" for the local rider
    std::string name;
    std::string initials;
    std::optional<std::string> country;
    std::optional<double> wattsPerKg;

    bool operator==(const DeskEventRider&) const = default;
};

// Who hosts an event: a rider (by name), a club (by id, named by the store) or the service.
struct DeskEventHost {
    enum class Kind { rider, club, service };

    Kind kind = Kind::service;
    std::string id;
    std::string name;

    bool operator==(const DeskEventHost&) const = default;
};

// How a series repeats: every so many weeks or months.
struct DeskRepeat {
    enum class Unit { week, month };

    int every = 1;
    Unit unit = Unit::week;

    bool operator==(const DeskRepeat&) const = default;
};

// An event ride as far as the start pen and the home's join read it. Stand-in until the events
// and clubs model arrives; it replaces this record with its full one (same field names).
struct DeskEvent {
    enum class Kind { groupRide, workoutTogether, race };

    std::string id;
    std::string title;
    Kind kind = Kind::groupRide;
    Date startsAt;
    std::optional<int> minutes; // the event's length, when known
    std::string routeID;
    DeskEventHost host;
    std::optional<int> going; // riders signed up, as the service reports it
    bool isGoing = false;     // the local rider signed up
    std::vector<DeskEventRider> riders;
    std::optional<std::string> workoutZWO; // the pen's workout, when the event rides one
    // Who may see and join it.
    enum class Audience { everyone, friends, members, link };
    std::optional<int> spots; // the seat limit; none: no limit
    std::optional<int> laps;
    std::optional<std::string> detail; // the pace line of a group ride
    std::optional<std::string> blurb;  // the hero's one line
    std::optional<std::string> about;  // the host's text, inline markdown
    Audience audience = Audience::everyone;
    std::optional<DeskRepeat> repeats;
    bool isSpecial = false;
    bool keepTogether = true;
    bool canManage = false;

    bool operator==(const DeskEvent&) const = default;

    // The workout ridden for the event at `now`, named after the event: its own workout, or a
    // free ride as long as the event (an hour when its length is unknown).
    Workout rideWorkout(Date now) const;
};

// The texts and lists of events that the start pen, the join and the ride page use. Stand-in
// beside the record above.
struct DeskEventFormat {
    // "Workout together" for "workout_together", "Race" for "race", "Group ride" for any other kind.
    static std::string kind(const std::string& kind);
    // "Tue 14 Nov", with the year only when `start` lies in another calendar year than `now`;
    // local time.
    static QString date(Date start, Date now, const QLocale& locale);
    // The time of day in the locale's short time style.
    static QString time(Date start, const QLocale& locale);
    // The riders with the local rider first while signed up (an empty entry when the list lacks
    // them; left out when not signed up), and the larger of their number and `going`.
    static std::pair<std::vector<DeskEventRider>, int> riders(const DeskEvent& event);
    // "You'll be moved to the start at 0:30." and, with two or more going,
    // "You'll be moved to the start at 0:30. 3 of 12 warming up."
    static std::string warmUpLine(int warming, int going);
    // Seconds until the event's end when its length is known, it has started and its end is
    // ahead; none otherwise.
    static std::optional<double> left(const DeskEvent& event, Date now);
    // The host's display name: the rider's name, the club's name in the store (none when the
    // store has no such club), or the product name for the service's own events.
    static std::optional<std::string> hostName(const DeskEvent& event, const DeskSocial& social);

    // The texts of the events page, the poster and the event sheet; local time, `QLocale()`.
    // The parts that are not empty, joined by " · ".
    static QString joined(const QStringList& parts);
    // "Today", "Tomorrow", else the abbreviated weekday and the day of the month.
    static QString day(Date date, Date now);
    // "Today" or the abbreviated weekday, a blank and the time of day.
    static QString when(Date date, Date now);
    // `when` within the coming week; later, "Tue 21 Nov 18:30".
    static QString badge(Date date, Date now);
    // "45 min", "119 min", "2 h", "2 h 30 min".
    static std::string length(int minutes);
    // "%lld laps" when the event counts laps, else its minutes; none without either.
    static std::optional<std::string> length(const DeskEvent& event);
    // The repeat phrase of a series starting at `start`, long ("Weekly on Tuesday at 18:30") or
    // short ("Every Tue 18:30").
    static QString repeats(const DeskRepeat& rule, Date start, bool isShort);
    // "3 of 10 going" with a seat limit, else "3 going"; none without a count or a limit.
    static std::optional<std::string> going(const DeskEvent& event);
    // The day ("Today", "Tomorrow", else the long date), " · " and the start–end times.
    static QString dateAndTimes(const DeskEvent& event, Date now);
    // The length and the short repeat phrase, joined.
    static QString lengthAndRepeat(const DeskEvent& event);
    // "23:59:59" under a day; later "tomorrow" or "in 3 days"; none once the start has come.
    static std::optional<std::string> countdown(Date start, Date now);
    // Under the sign-up button: when the pen opens, or that every seat is taken.
    static QString signUpLine(const DeskEvent& event);
    // Who goes: "Nobody yet. Be the first.", "You, Lena and Bo", "You, Lena, Bo and 4 more".
    static std::string goingLine(const DeskEvent& event);
    // The course name, the length and the detail, joined.
    static std::string courseLine(const DeskEvent& event);
    // The first letters of a name's first two words, upper-cased ("Lena Voss": "LV").
    static std::string initials(const std::string& name);
};

} // namespace tarvik
