/*
 * Turns a host's draft into the event body for the backend and writes it as JSON.
 * DeskEventRequest::of settles everything that depends on the draft, the clock or the calendar,
 * using nextStart for a repeating ride and prefixUtf16 for the two length limits. json then only
 * translates the stored fields, with utcText for the start. The two steps fail differently: of
 * answers none for a draft that is not ready, while json throws when the start cannot be written.
 */
#include "events/DeskEventRequest.h"

#include "events/DeskEventFormat.h"
#include "events/DeskHostDraft.h"
#include "foundation/Json.h"
#include "foundation/JsonError.h"
#include "foundation/TrimmedText.h"
#include "training/ZWOCodec.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <chrono>
#include <cmath>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace tarvik {

namespace {

// `members` goes out as "club"; the other names match their enumerators. With no default case, a
// compiler can point out an enumerator added later without its text.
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

// Keeps an absent value in the object as null instead of leaving its key out.
template<class T>
Json orNull(const std::optional<T>& value)
{
    return value ? Json(*value) : Json(nullptr);
}

} // namespace

// Rounds to whole milliseconds first, so a carry reaches the seconds, minutes and the date itself.
// The range check must come before the cast, because converting a NaN or an oversized double to an
// integer is undefined.
std::string DeskEventRequest::utcText(Date date)
{
    const double millis = std::round(date.unixSeconds() * 1000);
    // 0001-01-01 to 9999-12-31 in milliseconds since 1970.
    if (!std::isfinite(millis) || millis < -62135596800000.0 || millis > 253402300799999.0)
        throw JsonError("The date cannot be written as an ISO 8601 text.");
    const auto total = static_cast<long long>(millis);
    long long days = total / 86'400'000;
    long long rest = total % 86'400'000;
    // Integer division rounds toward zero, so a moment before 1970 leaves a negative rest. For -1
    // ms, days 0 and rest -1 become days -1 and rest 86399999, which is 1969-12-31T23:59:59.999Z.
    if (rest < 0) {
        rest += 86'400'000;
        --days;
    }
    const std::chrono::year_month_day ymd {std::chrono::sys_days {std::chrono::days {days}}};
    // The max with 0 matters for digits longer than `width`: a negative count would turn into a
    // huge size_t.
    const auto padded = [](long long value, int width) {
        std::string digits = std::to_string(value);
        return std::string(static_cast<std::size_t>(std::max(0, width - static_cast<int>(digits.size()))), '0') + digits;
    };
    return padded(static_cast<int>(ymd.year()), 4) + "-" + padded(static_cast<unsigned>(ymd.month()), 2) + "-" +
           padded(static_cast<unsigned>(ymd.day()), 2) + "T" + padded(rest / 3'600'000, 2) + ":" + padded(rest / 60'000 % 60, 2) +
           ":" + padded(rest / 1000 % 60, 2) + "." + padded(rest % 1000, 3) + "Z";
}

// Measures in ICU's UTF-16 form, while input and result are UTF-8. When even the first character
// is longer than `limit`, the result is empty.
std::string DeskEventRequest::prefixUtf16(const std::string& text, std::size_t limit)
{
    const icu::UnicodeString value = icu::UnicodeString::fromUTF8(text);
    if (static_cast<std::size_t>(value.length()) <= limit)
        return text;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> breaks(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    int32_t end = 0;
    if (U_SUCCESS(status)) {
        breaks->setText(value);
        // Boundaries come in rising order, so the last one within the limit is the cut. With limit
        // 60, 57 letters and a flag of four units have boundaries up to 57 and then 61, so `end`
        // stays 57.
        for (int32_t at = breaks->next(); at != icu::BreakIterator::DONE && static_cast<std::size_t>(at) <= limit; at = breaks->next())
            end = at;
    } else {
        // Without the break rules, whole code points at least.
        for (int32_t at = 0; at < value.length(); at = value.moveIndex32(at, 1)) {
            const int32_t next = value.moveIndex32(at, 1);
            if (static_cast<std::size_t>(next) > limit)
                break;
            end = next;
        }
    }
    std::string out;
    value.tempSubString(0, end).toUTF8String(out);
    return out;
}

Date DeskEventRequest::nextStart(Date start, const DeskRepeat& rule, Date now, const Calendar& calendar)
{
    // A step of 0 would make every candidate equal to `start`.
    const int step = rule.every >= 1 ? rule.every : 1;
    const bool monthly = rule.unit == DeskRepeat::Unit::month;
    const Calendar::Unit unit = monthly ? Calendar::Unit::month : Calendar::Unit::weekOfYear;
    const std::optional<Calendar::Civil> first = calendar.civil(start);
    Date taken = start;
    // Ten thousand candidates reach far beyond any start a host could have picked.
    for (int k = 0; k < 10000; ++k) {
        // Each candidate is counted from `start`, not from the one before, so a short month cannot
        // shift the day of the later ones.
        const std::optional<Date> candidate = calendar.adding(unit, k * step, start);
        if (!candidate)
            break;
        // A month without the day gives a date on another day: 31 January plus one month lands in
        // February on a day other than 31, so it is skipped and 31 March is next.
        if (monthly) {
            const std::optional<Calendar::Civil> civil = calendar.civil(*candidate);
            if (!civil || !first || civil->day != first->day)
                continue;
        }
        // Remembers the latest valid candidate, which is the answer if the loop ends before
        // passing `now`. A start exactly at `now` does not count as ahead.
        taken = *candidate;
        if (taken > now)
            break;
    }
    return taken;
}

std::optional<DeskEventRequest> DeskEventRequest::of(const DeskHostDraft& draft, Date now, std::string timeZone, const Calendar& calendar)
{
    if (!draft.routeID || draft.needsWorkout())
        return std::nullopt;
    DeskEventRequest request;
    std::string title = trimmedText(draft.title);
    if (title.empty()) {
        title = draft.kind == DeskEvent::Kind::workoutTogether && draft.workout ? draft.workout->name
                                                                                : DeskEventFormat::kind(draft.kind);
    }
    // Cut after the fallback is chosen, so a long workout name keeps to the limit too.
    request.title = prefixUtf16(title, titleLimit);
    request.kind = draft.kind;
    request.startAt = draft.repeats ? nextStart(draft.start, *draft.repeats, now, calendar) : draft.start;
    request.timeZone = std::move(timeZone);
    request.minutes = draft.minutes;
    request.routeID = *draft.routeID;
    request.clubID = draft.clubID;
    request.audience = draft.audience();
    if (draft.spots) {
        const std::vector<int>& choices = DeskEventFormat::spots();
        // Relies on the choices being non-empty with the lowest first and the highest last. A
        // count between the two passes unchanged, even if it is not a listed choice.
        request.spots = std::clamp(*draft.spots, choices.front(), choices.back());
    }
    request.repeats = draft.repeats;
    if (std::string about = trimmedText(draft.about); !about.empty())
        request.description = prefixUtf16(about, aboutLimit);
    // A draft of another kind may still hold a workout; it is left out here.
    if (draft.kind == DeskEvent::Kind::workoutTogether && draft.workout)
        request.workoutZWO = ZWOCodec::encode(*draft.workout);
    request.keepTogether = draft.keepTogether;
    return request;
}

Json DeskEventRequest::json() const
{
    Json j = Json::object();
    j["title"] = title;
    j["kind"] = DeskEvent::kindToAPI(kind);
    j["startAt"] = utcText(startAt);
    j["timeZone"] = timeZone;
    j["minutes"] = minutes;
    // `laps` and `detail` have no field in the request, yet their keys are sent as null.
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
