#pragma once

#include "foundation/Date.h"

#include <QLocale>
#include <QString>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarvik {

// A rider signed up for an event.
struct DeskEventRider {
    std::string id; // "me" for the local rider
    std::string name;
    std::string initials;
    std::optional<std::string> country;
    std::optional<double> wattsPerKg;

    bool operator==(const DeskEventRider&) const = default;
};

// An event ride as far as the start pen reads it. Stand-in until the events and clubs model
// arrives; it replaces this record with its full one (same field names).
struct DeskEvent {
    enum class Kind { groupRide, workoutTogether, race };

    std::string title;
    Kind kind = Kind::groupRide;
    Date startsAt;
    std::optional<int> going; // riders signed up, as the service reports it
    std::vector<DeskEventRider> riders;

    bool operator==(const DeskEvent&) const = default;
};

// The texts and lists of events that the start pen and the ride page use. Stand-in beside the
// record above.
struct DeskEventFormat {
    // "Workout together" for "workout_together", "Race" for "race", "Group ride" for any other kind.
    static std::string kind(const std::string& kind);
    // "Tue 14 Nov", with the year only when `start` lies in another calendar year than `now`;
    // local time.
    static QString date(Date start, Date now, const QLocale& locale);
    // The time of day in the locale's short time style.
    static QString time(Date start, const QLocale& locale);
    // The riders with the local rider first, and the larger of their number and `going`.
    static std::pair<std::vector<DeskEventRider>, int> riders(const DeskEvent& event);
    // "You'll be moved to the start at 0:30." and, with two or more going,
    // "You'll be moved to the start at 0:30. 3 of 12 warming up."
    static std::string warmUpLine(int warming, int going);
};

} // namespace tarvik
