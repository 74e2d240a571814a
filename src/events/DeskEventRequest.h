#pragma once

#include "events/DeskEvent.h"
#include "events/DeskRepeat.h"
#include "foundation/Calendar.h"
#include "foundation/Date.h"
#include "foundation/JsonFwd.h"

#include <cstddef>
#include <optional>
#include <string>

namespace tarvik {

struct DeskHostDraft;

// What creating or editing an event sends: the fifteen keys of its JSON object.
struct DeskEventRequest {
    std::string title;
    DeskEvent::Kind kind = DeskEvent::Kind::groupRide;
    Date startAt;
    std::string timeZone;
    int minutes = 60;
    std::string routeID;
    std::optional<std::string> clubID;
    DeskEvent::Audience audience = DeskEvent::Audience::everyone;
    std::optional<int> spots;
    std::optional<DeskRepeat> repeats;
    std::optional<std::string> description;
    std::optional<std::string> workoutZWO;
    bool keepTogether = true;

    bool operator==(const DeskEventRequest&) const = default;

    // Longest lengths, in UTF-16 units as the backend counts them.
    static constexpr std::size_t titleLimit = 60;
    static constexpr std::size_t aboutLimit = 2000;

    // The draft as it is saved at `now` in the time zone `timeZone` (its identifier) and
    // `calendar`: the title trimmed (the kind's name, or a workout together's workout name, when
    // blank), a repeating ride moved to its first start after `now`, spots within the host's
    // choices, a blank about as none, the workout only for a workout together. None without a
    // course, or for a workout together still without a workout.
    static std::optional<DeskEventRequest> of(const DeskHostDraft& draft, Date now, std::string timeZone, const Calendar& calendar);

    // The first start of a series beginning at `start` that lies after `now`; `start` itself when
    // it lies ahead. A monthly series skips months without its day (a ride on the 31st).
    static Date nextStart(Date start, const DeskRepeat& rule, Date now, const Calendar& calendar);

    // The longest leading run of whole characters (grapheme clusters) of at most `limit` UTF-16
    // units.
    static std::string prefixUtf16(const std::string& text, std::size_t limit);

    // {title, kind, startAt (UTC with milliseconds), timeZone, minutes, laps: null, routeId,
    // detail: null, clubId, visibility, spots, repeat {every, unit}, description, workout,
    // keepTogether}; absent values are JSON null.
    Json json() const;

    // "2025-03-01T18:30:00.000Z". Fails (JsonError) for a date outside the years 0001-9999.
    static std::string utcText(Date date);
};

} // namespace tarvik
