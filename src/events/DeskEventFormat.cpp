/*
 * Turns events, moments and numbers into the short texts riders read. Dates go through `local`
 * into the machine's time zone and through `fields` into the locale's own pattern, while sentences
 * come from string table keys with the values filled in. Small texts build larger ones: `badge`
 * uses `when`, which uses `weekday` and `time`. The current moment is passed in as `now`, so texts
 * made with the same value agree with each other. The lists of seat limits and lengths are built
 * once and then shared.
 */
#include "events/DeskEventFormat.h"

#include "diagnostics/LocaleDates.h"
#include "events/DeskTextLocale.h"
#include "foundation/StringTable.h"
#include "foundation/TextFormat.h"
#include "ride/analysis/RideClockTime.h"
#include "ride/courses/RouteCatalog.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <string>

namespace tarvik {

namespace {

// Rounds to the nearest millisecond instead of cutting, so a double that lies just under a whole
// value does not fall to the one before. The QDateTime is in local time.
QDateTime local(Date at)
{
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::llround(at.unixSeconds() * 1000)));
}

// Counts midnights crossed in local time, not spans of 24 hours: from 23:50 to 00:10 the next day
// is 1. Negative when `to` lies on an earlier day.
qint64 daysBetween(Date from, Date to)
{
    return local(from).date().daysTo(local(to).date());
}

// The fields of `skeleton` in the locale's own order and punctuation (its CLDR patterns).
QString fields(Date at, const char* skeleton, const QLocale& locale)
{
    return LocaleDates::fields(local(at), skeleton, locale);
}

QString fields(Date at, const char* skeleton)
{
    return fields(at, skeleton, DeskTextLocale::locale());
}

QString lookup(const char* key)
{
    return QString::fromStdString(StringTable::lookup(key));
}

} // namespace

std::string DeskEventFormat::kind(const std::string& kind)
{
    if (kind == "workout_together")
        return StringTable::lookup("Workout together");
    if (kind == "race")
        return StringTable::lookup("Race", "event kind");
    return StringTable::lookup("Group ride");
}

std::string DeskEventFormat::kind(DeskEvent::Kind kind)
{
    // The conversion to std::string picks the overload above. The class name is needed because the
    // parameter `kind` hides the function of the same name.
    return DeskEventFormat::kind(std::string(DeskEvent::kindToAPI(kind)));
}

std::string DeskEventFormat::linkReach(const DeskEvent& event)
{
    switch (event.audience) {
    case DeskEvent::Audience::everyone: return StringTable::lookup("Anyone on tarvik can open this link.");
    case DeskEvent::Audience::friends: return StringTable::lookup("Only the host's friends can open this link.");
    case DeskEvent::Audience::members: return StringTable::lookup("Only the club's members can open this link.");
    case DeskEvent::Audience::link: return StringTable::lookup("Private: anyone with this link can open it and sign up.");
    }
    return {};
}

std::string DeskEventFormat::privacyLine(const DeskHostDraft& draft)
{
    // This flag is tested first, so `privateAudience` has no effect on a draft open to everyone.
    if (draft.everyone)
        return StringTable::lookup("Listed on Events for everyone.");
    switch (draft.privateAudience) {
    case DeskEvent::Audience::friends: return StringTable::lookup("Only your friends see it on Events.");
    case DeskEvent::Audience::members: return StringTable::lookup("Only the club's members see it on Events.");
    case DeskEvent::Audience::link:
    case DeskEvent::Audience::everyone: return StringTable::lookup("Not listed. Share its link to invite riders.");
    }
    return {};
}

// A call-up 144.2 s away is rounded up to 145 and reads 2:25; one already past is held at zero.
std::string DeskEventFormat::warmUpLine(int warming, int going, double callUpIn)
{
    // The time the pen's clock shows, not the call-up's fixed 30 s before the start: beside a clock
    // counting down to the move, "at 0:30" read as a moment that had passed.
    const std::string time = rideClockTime(std::ceil(std::max(callUpIn, 0.0)));
    if (going < 2)
        return formatText("You'll be moved to the start in %@.", time);
    return formatText("You'll be moved to the start in %1$@. %2$lld of %3$lld warming up.", time,
                      static_cast<long long>(warming), static_cast<long long>(going));
}

std::optional<double> DeskEventFormat::left(const DeskEvent& event, Date now)
{
    // None before the start, so a caller cannot take the full length for time left to ride.
    if (!event.minutes || event.startsAt > now)
        return std::nullopt;
    // A 45 min event begun 600 s ago has 2700 - 600 = 2100 s left. At the end itself the result is
    // none, not zero.
    const double remaining = event.startsAt.addingSeconds(*event.minutes * 60.0).secondsSince(now);
    return remaining > 0 ? std::optional(remaining) : std::nullopt;
}

QString DeskEventFormat::joined(const QStringList& parts)
{
    QStringList kept;
    for (const QString& part : parts)
        if (!part.isEmpty())
            kept << part;
    return kept.join(QStringLiteral(" · "));
}

QString DeskEventFormat::time(Date date)
{
    return time(date, DeskTextLocale::locale());
}

QString DeskEventFormat::time(Date date, const QLocale& locale)
{
    return fields(date, "jm", locale);
}

QString DeskEventFormat::date(Date date, Date now)
{
    return DeskEventFormat::date(date, now, DeskTextLocale::locale());
}

QString DeskEventFormat::date(Date date, Date now, const QLocale& locale)
{
    // The years are compared in local time, so around New Year the zone decides whether the year
    // is shown.
    const bool thisYear = local(date).date().year() == local(now).date().year();
    return fields(date, thisYear ? "EEEdMMM" : "EEEdMMMy", locale);
}

QString DeskEventFormat::month(Date date)
{
    return fields(date, "MMMMy");
}

QString DeskEventFormat::weekday(Date date)
{
    return fields(date, "EEE");
}

QString DeskEventFormat::longDate(Date date)
{
    return fields(date, "EEEEdMMMM");
}

QString DeskEventFormat::day(Date date, Date now)
{
    // Days on either side of today and tomorrow, past ones included, fall through to the weekday
    // and day number.
    const qint64 days = daysBetween(now, date);
    if (days == 0)
        return lookup("Today");
    if (days == 1)
        return lookup("Tomorrow");
    return fields(date, "EEEd");
}

QString DeskEventFormat::when(Date date, Date now)
{
    const QString dayWord = daysBetween(now, date) == 0 ? lookup("Today") : weekday(date);
    return dayWord + QLatin1Char(' ') + time(date);
}

QString DeskEventFormat::badge(Date date, Date now)
{
    // Six days ahead is the last that a weekday alone can name; the seventh has today's weekday
    // again and needs its date. Past days also pass this test.
    if (daysBetween(now, date) < 7)
        return when(date, now);
    return fields(date, "EEEdMMM") + QLatin1Char(' ') + time(date);
}

int DeskEventFormat::daysAgo(Date date, Date now, const Calendar& calendar)
{
    // Both moments are taken back to the start of their day in `calendar` first, so the hours
    // within a day do not change the count.
    return calendar.days(calendar.startOfDay(date), calendar.startOfDay(now)).value_or(0);
}

std::string DeskEventFormat::until(Date start, Date now)
{
    const double seconds = start.secondsSince(now);
    // The limit is 20 hours. A start 11100 s away is 185 minutes and reads "in 3 h 5 min", even
    // when midnight lies between.
    if (seconds < 72000) {
        const auto minutes = static_cast<long long>(std::trunc(seconds / 60));
        // Cut towards zero, so the last 59 seconds read as 0 min. A start 90 s ago gives -1 and is
        // shown as 0 too.
        if (minutes < 0)
            return localizedText("in %lld min", 0LL);
        if (minutes < 60)
            return localizedText("in %lld min", minutes);
        return localizedText("in %lld h %lld min", minutes / 60, minutes % 60);
    }
    const qint64 days = daysBetween(now, start);
    if (days == 1)
        return StringTable::lookup("tomorrow");
    return localizedText("in %lld days", static_cast<long long>(days));
}

std::string DeskEventFormat::ordinal(long long n)
{
    return DeskTextLocale::ordinal(n).value_or(std::to_string(n));
}

std::string DeskEventFormat::length(int minutes)
{
    // Hours begin at 120: 119 stays "119 min", 120 is "2 h" and 150 is "2 h 30 min".
    if (minutes < 120)
        return localizedText("%lld min", static_cast<long long>(minutes));
    const long long hours = minutes / 60;
    const long long rest = minutes % 60;
    if (rest == 0)
        return localizedText("%lld h", hours);
    return localizedText("%lld h %lld min", hours, rest);
}

std::optional<std::string> DeskEventFormat::length(const DeskEvent& event)
{
    // Laps win over minutes when an event has both.
    if (event.laps)
        return localizedText("%lld laps", static_cast<long long>(*event.laps));
    if (event.minutes)
        return length(*event.minutes);
    return std::nullopt;
}

std::string DeskEventFormat::courseLine(const DeskEvent& event)
{
    // A route without catalog info is named by its display name instead. The length and the detail
    // drop out in `joined` when they are empty.
    const auto info = RouteCatalog::info(event.routeID);
    const std::string name = info ? info->shortName : RouteCatalog::displayName(event.routeID);
    const auto lengthText = length(event);
    return joined({QString::fromStdString(name), lengthText ? QString::fromStdString(*lengthText) : QString(),
                   event.detail ? QString::fromStdString(*event.detail) : QString()})
        .toStdString();
}

std::optional<std::string> DeskEventFormat::going(const DeskEvent& event)
{
    // A seat limit is shown even without a count, which then reads as zero, as in "0 of 10 going".
    if (event.spots)
        return localizedText("%lld of %lld going", static_cast<long long>(event.going.value_or(0)), static_cast<long long>(*event.spots));
    if (event.going)
        return localizedText("%lld going", static_cast<long long>(*event.going));
    return std::nullopt;
}

QString DeskEventFormat::repeats(const DeskRepeat& rule, Date start, bool isShort)
{
    const std::string at = time(start).toStdString();
    const long long n = rule.every;
    // The `one` key takes the day and the time, the `many` key the number first, so a new phrase
    // must keep its placeholders in that order. Every 2 weeks, short, gives "Every 2 weeks, Tue
    // 18:30".
    const auto text = [&](const char* one, const char* many, const std::string& dayWord) {
        return QString::fromStdString(n == 1 ? localizedText(one, dayWord, at) : localizedText(many, n, dayWord, at));
    };
    if (rule.unit == DeskRepeat::Unit::month) {
        // A monthly series is named by the start's day of the month in local time, a weekly one
        // below by its weekday.
        const std::string dayWord = ordinal(local(start).date().day());
        return isShort ? text("Monthly, %@ %@", "Every %lld months, %@ %@", dayWord)
                       : text("Monthly on the %@ at %@", "Every %lld months on the %@ at %@", dayWord);
    }
    const std::string dayWord = fields(start, isShort ? "EEE" : "EEEE").toStdString();
    return isShort ? text("Every %@ %@", "Every %lld weeks, %@ %@", dayWord)
                   : text("Weekly on %@ at %@", "Every %lld weeks on %@ at %@", dayWord);
}

const std::vector<int>& DeskEventFormat::spots()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. The values must stay in ascending order, because `stepSpots` searches them by
    // halves.
    static const std::vector<int> values = [] {
        std::vector<int> out;
        for (int n = 2; n <= 20; ++n)
            out.push_back(n);
        for (int n = 25; n <= 50; n += 5)
            out.push_back(n);
        return out;
    }();
    return values;
}

const std::vector<int>& DeskEventFormat::lengths()
{
    static const std::vector<int> values = [] {
        std::vector<int> out;
        for (int m = 15; m <= 120; m += 15)
            out.push_back(m);
        for (int m = 150; m <= 360; m += 30)
            out.push_back(m);
        for (int m = 420; m <= 720; m += 60)
            out.push_back(m);
        return out;
    }();
    return values;
}

std::optional<int> DeskEventFormat::stepSpots(std::optional<int> value, int step)
{
    // Stepping uses the limits up to 45; the step above that is no limit at all.
    std::vector<int> candidates;
    for (int n : spots())
        if (n <= 49)
            candidates.push_back(n);
    // No limit sits above the highest candidate: a step down from it lands on 45, a step up stays
    // there.
    if (!value)
        return step < 0 ? std::optional(candidates.back()) : std::nullopt;
    if (step >= 1) {
        // The first candidate above the value, so 20 goes to 25, and a value between two
        // candidates, such as 22, also goes to 25.
        const auto up = std::upper_bound(candidates.begin(), candidates.end(), *value);
        return up == candidates.end() ? std::nullopt : std::optional(*up);
    }
    // The last candidate below the value: 25 and 22 both go to 20. The lowest, 2, stays at 2.
    const auto down = std::lower_bound(candidates.begin(), candidates.end(), *value);
    return down == candidates.begin() ? candidates.front() : *(down - 1);
}

} // namespace tarvik
