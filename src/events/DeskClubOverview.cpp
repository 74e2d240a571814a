/*
 * Assembles a club's overview from its members and events, and answers the questions the pages ask
 * of it. The static of() splits the events into upcoming and recent and sorts both lists;
 * recentShown relies on that order, since it merely takes the front. The other methods filter the
 * members afresh on each call, so they follow changes to the list.
 */
#include "events/DeskClubOverview.h"

#include "events/DeskTextLocale.h"

#include <algorithm>
#include <iterator>

namespace tarvik {

std::vector<DeskClubMember> DeskClubOverview::ridingNow() const
{
    std::vector<DeskClubMember> out;
    std::copy_if(members.begin(), members.end(), std::back_inserter(out), [](const auto& m) { return m.ridingCourse.has_value(); });
    return out;
}

std::vector<DeskClubMember> DeskClubOverview::admins() const
{
    std::vector<DeskClubMember> out;
    std::copy_if(members.begin(), members.end(), std::back_inserter(out),
                 [](const auto& m) { return m.role == DeskClubRole::owner || m.role == DeskClubRole::admin; });
    return out;
}

std::optional<std::string> DeskClubOverview::adminNames() const
{
    const auto list = admins();
    if (list.empty())
        return std::nullopt;
    std::vector<std::string> names;
    for (const auto& member : list)
        names.push_back(member.firstName());
    return DeskTextLocale::alternatives(names);
}

std::vector<DeskClubRide> DeskClubOverview::recentShown() const
{
    // The bound keeps the end iterator inside a list of fewer than three rides.
    return {recent.begin(), recent.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(3, recent.size()))};
}

std::vector<DeskClubMember> DeskClubOverview::faces() const
{
    std::vector<DeskClubMember> out;
    for (const auto& member : members) {
        // The limit counts the faces taken, not the members looked at, so riding members do not
        // use up places.
        if (out.size() == 15)
            break;
        if (!member.ridingCourse)
            out.push_back(member);
    }
    return out;
}

int DeskClubOverview::online() const
{
    // A loaded club lists at least one member, so an empty list means falling back to the count
    // the club record carried, or 0 without one.
    if (!members.empty())
        return static_cast<int>(ridingNow().size());
    return club.ridingCount.value_or(0);
}

DeskClubOverview DeskClubOverview::of(DeskClub club, std::vector<DeskClubMember> members, const std::vector<DeskEvent>& events, Date now)
{
    DeskClubOverview overview;
    overview.club = std::move(club);
    overview.members = std::move(members);
    overview.loaded = true;
    for (const DeskEvent& event : events) {
        // An event moves to the past at its end, not its start: one at 18:00 of unknown length is
        // upcoming until 19:00, and at exactly 19:00 it is a past ride.
        if (event.startsAt.addingSeconds(event.minutes.value_or(60) * 60.0) > now) {
            overview.upcoming.push_back(event);
            continue;
        }
        DeskClubRide ride;
        ride.id = event.id;
        ride.title = event.title;
        ride.kind = event.kind;
        ride.date = event.startsAt;
        ride.minutes = event.minutes.value_or(60);
        ride.laps = event.laps;
        ride.routeID = event.routeID;
        // The reported count wins over the rider list; the list's size stands in when there is no
        // count.
        ride.signedUp = event.going.value_or(static_cast<int>(event.riders.size()));
        for (std::size_t i = 0; i < std::min<std::size_t>(4, event.riders.size()); ++i)
            ride.riders.push_back(event.riders[i].initials);
        overview.recent.push_back(std::move(ride));
    }
    // Stable sorting keeps events with the same start in the order they were given.
    std::stable_sort(overview.upcoming.begin(), overview.upcoming.end(),
                     [](const DeskEvent& a, const DeskEvent& b) { return a.startsAt < b.startsAt; });
    std::stable_sort(overview.recent.begin(), overview.recent.end(), [](const DeskClubRide& a, const DeskClubRide& b) { return b.date < a.date; });
    return overview;
}

} // namespace tarvik
