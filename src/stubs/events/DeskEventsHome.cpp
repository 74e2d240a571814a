/*
 * Sorts a flat list of events into the sections of a page and into days. One pass of assemble()
 * fills the sections from the list, which keeps its given order throughout. An event can land in
 * several sections: one that the service hosts and the rider goes to is in next, featured and
 * upcoming.
 */
#include "stubs/events/DeskEventsHome.h"

#include "foundation/StringTable.h"

#include <QDateTime>

#include <cmath>
#include <map>

namespace tarvik {

std::optional<std::string> DeskForYouReason::text() const
{
    switch (kind) {
    case Kind::friendsGoing: return localizedText("%lld friends going", static_cast<long long>(friends));
    case Kind::usualTime: return StringTable::lookup("Your usual time");
    case Kind::yourClub: break;
    }
    // A club suggestion has no text of its own.
    return std::nullopt;
}

DeskEventsHome DeskEventsHome::assemble(const std::vector<DeskEvent>& events, const std::set<std::string>& clubIDs)
{
    DeskEventsHome home;
    home.upcoming = events;
    for (const DeskEvent& event : events) {
        if (event.isGoing && home.next.size() < 2)
            home.next.push_back(event);
        if (!event.isGoing && event.host.kind == DeskEventHost::Kind::club && clubIDs.contains(event.host.id) &&
            home.forYou.size() < 4)
            home.forYou.push_back({event, {DeskForYouReason::Kind::yourClub}});
        if (event.host.kind == DeskEventHost::Kind::service && home.featured.size() < 3)
            home.featured.push_back(event);
    }
    return home;
}

bool DeskEventsHome::isEmpty(bool signedOut) const
{
    // next and forYou need no test here: assemble() draws them from the same events as upcoming,
    // so they are empty when it is.
    return signedOut || (upcoming.empty() && !special && featured.empty());
}

std::vector<std::pair<std::optional<DeskEvent::Kind>, std::string>> DeskEventsHome::filters()
{
    return {{std::nullopt, StringTable::lookup("All")},
            {DeskEvent::Kind::groupRide, StringTable::lookup("Group rides")},
            {DeskEvent::Kind::workoutTogether, StringTable::lookup("Workouts")},
            {DeskEvent::Kind::race, StringTable::lookup("Races")}};
}

std::vector<std::pair<Date, std::vector<DeskEvent>>> DeskEventsHome::days(const std::vector<DeskEvent>& events)
{
    // The map keeps its keys sorted, which puts the days in ascending order whatever the order of
    // the events.
    std::map<QDate, std::vector<DeskEvent>> byDay;
    for (const DeskEvent& event : events) {
        // Rounded, not cut off: 1.9996 s becomes 2000 ms and not 1999.
        const auto ms = static_cast<qint64>(std::llround(event.startsAt.unixSeconds() * 1000));
        byDay[QDateTime::fromMSecsSinceEpoch(ms).date()].push_back(event);
    }
    std::vector<std::pair<Date, std::vector<DeskEvent>>> out;
    for (auto& [day, list] : byDay)
        out.emplace_back(Date::fromUnix(static_cast<double>(QDateTime(day, QTime(0, 0)).toSecsSinceEpoch())), std::move(list));
    return out;
}

} // namespace tarvik
