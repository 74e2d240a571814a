#include "events/DeskEventRequest.h"

#include "events/DeskHostDraft.h"
#include "foundation/Json.h"
#include "foundation/JsonError.h"
#include "training/ZWOCodec.h"

#include <chrono>
#include <cmath>
#include <algorithm>
#include <string>

namespace tarvik {

namespace {

const char* kindText(DeskEvent::Kind kind)
{
    switch (kind) {
    case DeskEvent::Kind::workoutTogether: return "workout_together";
    case DeskEvent::Kind::race: return "race";
    case DeskEvent::Kind::groupRide: break;
    }
    return "group_ride";
}

const char* visibilityText(DeskEvent::Audience audience)
{
    switch (audience) {
    case DeskEvent::Audience::friends: return "friends";
    case DeskEvent::Audience::members: return "club";
    case DeskEvent::Audience::link: return "link";
    case DeskEvent::Audience::everyone: break;
    }
    return "public";
}

template<class T>
Json orNull(const std::optional<T>& value)
{
    return value ? Json(*value) : Json(nullptr);
}

} // namespace

std::string DeskEventRequest::utcText(Date date)
{
    const double millis = std::round(date.unixSeconds() * 1000);
    // 0001-01-01 to 9999-12-31 in milliseconds since 1970.
    if (!std::isfinite(millis) || millis < -62135596800000.0 || millis > 253402300799999.0)
        throw JsonError("The date cannot be written as an ISO 8601 text.");
    const auto total = static_cast<long long>(millis);
    long long days = total / 86'400'000;
    long long rest = total % 86'400'000;
    if (rest < 0) {
        rest += 86'400'000;
        --days;
    }
    const std::chrono::year_month_day ymd {std::chrono::sys_days {std::chrono::days {days}}};
    const auto padded = [](long long value, int width) {
        std::string digits = std::to_string(value);
        return std::string(static_cast<std::size_t>(std::max(0, width - static_cast<int>(digits.size()))), '0') + digits;
    };
    return padded(static_cast<int>(ymd.year()), 4) + "-" + padded(static_cast<unsigned>(ymd.month()), 2) + "-" +
           padded(static_cast<unsigned>(ymd.day()), 2) + "T" + padded(rest / 3'600'000, 2) + ":" + padded(rest / 60'000 % 60, 2) +
           ":" + padded(rest / 1000 % 60, 2) + "." + padded(rest % 1000, 3) + "Z";
}

DeskEventRequest DeskEventRequest::from(const DeskHostDraft& draft, std::string timeZone)
{
    DeskEventRequest request;
    request.title = draft.title;
    request.kind = draft.kind;
    request.startAt = draft.start;
    request.timeZone = std::move(timeZone);
    request.minutes = draft.minutes;
    request.routeID = draft.routeID.value_or(std::string());
    request.clubID = draft.clubID;
    request.audience = draft.audience();
    request.spots = draft.spots;
    request.repeats = draft.repeats;
    if (!draft.about.empty())
        request.description = draft.about;
    if (draft.workout)
        request.workoutZWO = ZWOCodec::encode(*draft.workout);
    request.keepTogether = draft.keepTogether;
    return request;
}

Json DeskEventRequest::json() const
{
    Json j = Json::object();
    j["title"] = title;
    j["kind"] = kindText(kind);
    j["startAt"] = utcText(startAt);
    j["timeZone"] = timeZone;
    j["minutes"] = minutes;
    j["laps"] = nullptr;
    j["routeId"] = routeID;
    j["detail"] = nullptr;
    j["clubId"] = orNull(clubID);
    j["visibility"] = visibilityText(audience);
    j["spots"] = orNull(spots);
    j["repeat"] = repeats ? Json {{"every", repeats->every}, {"unit", repeats->unit == DeskRepeat::Unit::month ? "month" : "week"}}
                          : Json(nullptr);
    j["description"] = orNull(description);
    j["workout"] = orNull(workoutZWO);
    j["keepTogether"] = keepTogether;
    return j;
}

} // namespace tarvik
