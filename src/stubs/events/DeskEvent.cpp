/*
 * Produces the texts, rider list and workout that are read off one event, without changing the
 * event. Times pass through one conversion to the device's local time zone before they are
 * formatted, so dates and clock times agree. Missing or unreadable values lead to a fallback or to
 * none rather than to an error.
 */
#include "stubs/events/DeskEvent.h"

#include "stubs/events/DeskSocial.h"
#include "training/ZWOCodec.h"

#include "foundation/StringTable.h"
#include "foundation/TextFormat.h"
#include "ride/analysis/RideClockTime.h"

#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace tarvik {

namespace {

QDateTime local(Date at)
{
    // Rounding to the nearest millisecond keeps a floating-point value just under a whole second
    // from being cut down to the second before.
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::llround(at.unixSeconds() * 1000)));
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

QString DeskEventFormat::date(Date start, Date now, const QLocale& locale)
{
    const QDate day = local(start).date();
    // Both years are taken in local time, so around New Year the local calendar decides whether
    // the year is shown.
    const bool thisYear = day.year() == local(now).date().year();
    return locale.toString(day, thisYear ? QStringLiteral("ddd d MMM") : QStringLiteral("ddd d MMM yyyy"));
}

QString DeskEventFormat::time(Date start, const QLocale& locale)
{
    // The short time, never with seconds (some locales' short form has them).
    QString format = locale.timeFormat(QLocale::ShortFormat);
    // Removes the seconds together with the separator before them, so "HH:mm:ss" becomes "HH:mm"
    // and a format without seconds stays as it is.
    format.remove(QRegularExpression(QStringLiteral("[:.]ss")));
    return locale.toString(local(start).time(), format);
}


std::pair<std::vector<DeskEventRider>, int> DeskEventFormat::riders(const DeskEvent& event)
{
    std::vector<DeskEventRider> listed;
    // The local rider first while signed up, even when the service's list leaves them out.
    if (event.isGoing) {
        // A listed entry is preferred because it carries the name and figures; the fallback has
        // just the id, which callers can still recognise.
        const auto me = std::find_if(event.riders.begin(), event.riders.end(), [](const auto& rider) { return rider.id == "me"; });
        listed.push_back(me != event.riders.end() ? *me : DeskEventRider {"me", {}, {}, std::nullopt, std::nullopt});
    }
    for (const auto& rider : event.riders) {
        // The local rider was either added above or is not going, so skipping the id here prevents
        // a second entry and drops an outdated one.
        if (rider.id != "me")
            listed.push_back(rider);
    }
    const int count = static_cast<int>(listed.size());
    // The count never falls below the riders returned: three listed with going 2 gives 3, and with
    // going 12 gives 12.
    return {std::move(listed), event.going ? std::max(count, *event.going) : count};
}

std::string DeskEventFormat::warmUpLine(int warming, int going)
{
    const std::string time = rideClockTime(30);
    // With fewer than two going there is nobody else to wait for, so the count is left out.
    if (going < 2)
        return formatText("You'll be moved to the start at %@.", time);
    return formatText("You'll be moved to the start at %1$@. %2$lld of %3$lld warming up.", time,
                      static_cast<long long>(warming), static_cast<long long>(going));
}

Workout DeskEvent::rideWorkout(Date) const
{
    Workout workout;
    if (workoutZWO) {
        try {
            workout = ZWOCodec::parse(*workoutZWO);
        } catch (const std::exception&) {
            workout = {}; // an unreadable pen workout rides free
        }
    }
    // Reached without a workout, after a failed parse and for a parsed workout with no blocks; a
    // 45-minute event then gets one free block of 2700 seconds.
    if (workout.blocks.empty())
        workout.blocks = {WorkoutBlock::freeRide(60.0 * minutes.value_or(60))};
    // Set last so that the event's title replaces a name read from the workout.
    workout.name = title;
    return workout;
}

std::optional<double> DeskEventFormat::left(const DeskEvent& event, Date now)
{
    if (!event.minutes || event.startsAt > now)
        return std::nullopt;
    // For a 45-minute event that started 40 minutes ago this is 300 seconds; at the exact end it
    // is 0 and counts as none.
    const double remaining = event.startsAt.addingSeconds(*event.minutes * 60.0).secondsSince(now);
    return remaining > 0 ? std::optional(remaining) : std::nullopt;
}

std::optional<std::string> DeskEventFormat::hostName(const DeskEvent& event, const DeskSocial& social)
{
    switch (event.host.kind) {
    case DeskEventHost::Kind::rider: return event.host.name;
    case DeskEventHost::Kind::club:
        // The event holds the club's id, so the name comes from the store's current list and
        // follows a rename there.
        for (const auto& club : social.clubs())
            if (club.id == event.host.id)
                return club.name;
        return std::nullopt;
    case DeskEventHost::Kind::service: return std::string("tarvik");
    }
    return std::nullopt;
}

} // namespace tarvik
