#pragma once

#include "events/DeskEvent.h"
#include "events/DeskRepeat.h"
#include "foundation/Date.h"
#include "foundation/JsonFwd.h"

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

    // The draft as a request in the time zone `timeZone`: its audience, an empty about as none,
    // its workout as ZWO text.
    static DeskEventRequest from(const DeskHostDraft& draft, std::string timeZone);

    // {title, kind, startAt (UTC with milliseconds), timeZone, minutes, laps: null, routeId,
    // detail: null, clubId, visibility, spots, repeat {every, unit}, description, workout,
    // keepTogether}; absent values are JSON null.
    Json json() const;

    // "2025-03-01T18:30:00.000Z". Fails (JsonError) for a date outside the years 0001-9999.
    static std::string utcText(Date date);
};

} // namespace tarvik
