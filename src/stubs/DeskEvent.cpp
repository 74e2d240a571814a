/*
 * Builds the event texts and the rider list from plain values, keeping no state of its own. Dates
 * pass through one conversion to local time, and the fixed wording comes from the string table or
 * the text formatter.
 */
#include "stubs/DeskEvent.h"

#include "foundation/TextFormat.h"
#include "foundation/StringTable.h"
#include "ride/analysis/RideClockTime.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace tarvik {

namespace {

QDateTime local(Date at)
{
    // Rounds to the nearest millisecond, since a plain cast would cut off fractions that floating
    // point leaves just below a whole one.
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
    // Both years are taken in local time, so near midnight on New Year the result follows the
    // rider's clock, not UTC.
    const bool thisYear = day.year() == local(now).date().year();
    return locale.toString(day, thisYear ? QStringLiteral("ddd d MMM") : QStringLiteral("ddd d MMM yyyy"));
}

QString DeskEventFormat::time(Date start, const QLocale& locale)
{
    return locale.toString(local(start).time(), QLocale::ShortFormat);
}

std::pair<std::vector<DeskEventRider>, int> DeskEventFormat::riders(const DeskEvent& event)
{
    std::vector<DeskEventRider> listed;
    // Two passes put the local rider first and keep the others in their given order.
    for (const auto& rider : event.riders) {
        if (rider.id == "me")
            listed.push_back(rider);
    }
    for (const auto& rider : event.riders) {
        if (rider.id != "me")
            listed.push_back(rider);
    }
    // Counted before the list is moved away. With 3 riders listed, a going of 12 gives 12, while a
    // going of 2 or none gives 3.
    const int count = static_cast<int>(listed.size());
    return {std::move(listed), event.going ? std::max(count, *event.going) : count};
}

std::string DeskEventFormat::warmUpLine(int warming, int going)
{
    const std::string time = rideClockTime(30);
    if (going < 2)
        return formatText("You'll be moved to the start at %@.", time);
    // The casts match the %lld placeholders, which expect long long.
    return formatText("You'll be moved to the start at %1$@. %2$lld of %3$lld warming up.", time,
                      static_cast<long long>(warming), static_cast<long long>(going));
}

} // namespace tarvik
