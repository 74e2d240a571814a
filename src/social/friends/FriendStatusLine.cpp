/*
 * Turns a friend's status and rides into one line. The status picks the leading words and the ride
 * that adds detail: the current one while riding or paused, otherwise the last. How long ago that
 * was is told in whole days when its time of day is hidden, else in the largest whole unit.
 */
#include "social/friends/FriendStatusLine.h"

#include "foundation/RelativeTimeText.h"
#include "foundation/StringTable.h"
#include "ride/courses/RouteCatalog.h"

#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <unicode/reldatefmt.h>
#include <unicode/timezone.h>

#include <cmath>
#include <memory>
#include <vector>

namespace tarvik {

namespace {

std::string utf8(const icu::UnicodeString& text)
{
    std::string out;
    text.toUTF8String(out);
    return out;
}

// The course wins over the workout; a ride with neither adds nothing to the line.
std::optional<std::string> detail(const std::optional<Friend::Ride>& ride)
{
    if (!ride)
        return std::nullopt;
    if (ride->course)
        return RouteCatalog::courseName(*ride->course);
    return ride->workout;
}

// "3 hours ago": numeric style, full unit names, in the largest whole unit.
std::string ago(Date start, Date now)
{
    return relativeTimeText(start, now, RelativeTimeStyle::numeric);
}

} // namespace

// At 23:00 on 2 March, five hours behind UTC, it is already 3 March in UTC, but the rider's today
// is 2 March and that date is used.
std::string FriendStatusLine::daysAgo(Date start, Date now)
{
    UErrorCode status = U_ZERO_ERROR;
    // The rider's today in their own calendar and zone...
    std::unique_ptr<icu::Calendar> local(icu::Calendar::createInstance(status));
    // Stays in use if an ICU step below fails: the days are then counted from now itself.
    Date midnight = now;
    if (U_SUCCESS(status)) {
        local->setTime(now.unixSeconds() * 1000.0, status);
        const int year = local->get(UCAL_YEAR, status);
        const int month = local->get(UCAL_MONTH, status);
        const int day = local->get(UCAL_DATE, status);
        // ...as that same day's midnight in UTC.
        icu::GregorianCalendar utc(icu::TimeZone::getGMT()->clone(), status);
        // Setting the date and time leaves the milliseconds alone, so without this those of the
        // current moment would remain.
        utc.clear();
        utc.set(year, month, day, 0, 0, 0);
        const UDate at = utc.getTime(status);
        if (U_SUCCESS(status))
            midnight = Date::fromUnix(at / 1000.0);
    }
    // From 00:00 UTC on 1 March to a today of 3 March is 172800 seconds, so 2 days.
    double days = std::floor(midnight.secondsSince(start) / 86400.0);
    // A start later on the same UTC day still counts as that day.
    if (midnight.secondsSince(start) < 0)
        days = 0;
    // NaN compares false with everything, so it needs the check for a finite number.
    if (!std::isfinite(days) || days < 0)
        days = 0;
    UErrorCode formatStatus = U_ZERO_ERROR;
    icu::RelativeDateTimeFormatter formatter(icu::Locale::getDefault(), formatStatus);
    icu::UnicodeString text;
    // Negative counts lie in the past. In English 0 gives "today" and -1 "yesterday".
    if (U_SUCCESS(formatStatus))
        formatter.format(-days, UDAT_REL_UNIT_DAY, text, formatStatus);
    return U_FAILURE(formatStatus) ? std::string() : utf8(text);
}

std::optional<std::string> FriendStatusLine::text(const Friend& person, Date now)
{
    std::vector<std::string> parts;
    switch (person.status) {
    case Friend::Status::riding:
        parts.push_back(localizedTextWithComment("Riding", "Friend status: riding right now"));
        if (auto d = detail(person.current))
            parts.push_back(*d);
        break;
    case Friend::Status::paused:
        parts.push_back(localizedTextWithComment("Paused", "Friend status: ride is paused"));
        if (auto d = detail(person.current))
            parts.push_back(*d);
        break;
    case Friend::Status::idle:
    case Friend::Status::hidden: {
        // Empty both without a last ride and with one whose start is unknown.
        const auto start = person.lastRide ? person.lastRide->startedAt : std::nullopt;
        if (!start) {
            if (person.status == Friend::Status::hidden)
                return std::nullopt;
            return localizedText("No rides yet");
        }
        // This is about the ride's time of day, not the friend's hidden status; either can occur
        // without the other.
        const bool hidden = person.lastRide->timeHidden.value_or(false);
        // A ride told with its end counts from there: an hour's ride that ended a minute ago
        // was ridden a minute ago, not an hour.
        const Date rode = person.lastRide->endedAt.value_or(*start);
        const std::string when = hidden ? daysAgo(rode, now) : ago(rode, now);
        parts.push_back(localizedTextWithComment(
            "Rode %@", "Friend status; ago is a relative time like 2 days ago or yesterday", when));
        if (auto d = detail(person.lastRide))
            parts.push_back(*d);
        break;
    }
    }
    std::string line;
    for (const auto& part : parts) {
        if (!line.empty())
            line += " · ";
        line += part;
    }
    return line;
}

} // namespace tarvik
