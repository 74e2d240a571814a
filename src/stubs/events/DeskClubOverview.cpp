/*
 * Sorts a club's events into coming and past rides around a given moment, then answers questions
 * about the result. The building step fixes the order of both ride lists, and the later reads rely
 * on it instead of sorting again. The member queries filter the list afresh on each call and
 * return copies in list order.
 */
#include "stubs/events/DeskClubOverview.h"

#include "foundation/StringTable.h"

#include <algorithm>
#include <iterator>

namespace tarvik {

DeskClubOverview DeskClubOverview::of(DeskClub club, std::vector<DeskClubMember> members, const std::vector<DeskEvent>& events,
                                      Date now)
{
    DeskClubOverview overview;
    overview.club = std::move(club);
    overview.members = std::move(members);
    overview.loaded = true;
    for (const DeskEvent& event : events) {
        // An event of unknown length counts as an hour long.
        if (event.startsAt.addingSeconds(event.minutes.value_or(60) * 60.0) > now)
            overview.upcoming.push_back(event);
        else
            overview.recent.push_back(DeskClubRide::of(event));
    }
    // The stable sort keeps events with the same start in the order they were passed in.
    std::stable_sort(overview.upcoming.begin(), overview.upcoming.end(),
                     [](const DeskEvent& a, const DeskEvent& b) { return a.startsAt < b.startsAt; });
    std::stable_sort(overview.recent.begin(), overview.recent.end(),
                     [](const DeskClubRide& a, const DeskClubRide& b) { return b.date < a.date; });
    return overview;
}

std::vector<DeskClubRide> DeskClubOverview::recentShown() const
{
    // Taking the front gives the latest rides because the list is already sorted latest first.
    if (recent.size() < 4)
        return recent;
    return {recent.begin(), recent.begin() + 3};
}

std::vector<DeskClubMember> DeskClubOverview::ridingNow() const
{
    std::vector<DeskClubMember> out;
    // Having a course value at all marks a rider, even an empty one; faces() tests the opposite,
    // so each member lands in exactly one of the two lists.
    std::copy_if(members.begin(), members.end(), std::back_inserter(out), [](const auto& m) { return m.ridingCourse.has_value(); });
    return out;
}

std::vector<DeskClubMember> DeskClubOverview::faces() const
{
    std::vector<DeskClubMember> out;
    std::copy_if(members.begin(), members.end(), std::back_inserter(out), [](const auto& m) { return !m.ridingCourse; });
    return out;
}

std::vector<DeskClubMember> DeskClubOverview::admins() const
{
    std::vector<DeskClubMember> out;
    std::copy_if(members.begin(), members.end(), std::back_inserter(out),
                 [](const auto& m) { return m.role != DeskClubRole::member; });
    return out;
}

std::optional<std::string> DeskClubOverview::adminNames() const
{
    const auto names = admins();
    if (names.empty())
        return std::nullopt;
    std::string out = names.front().firstName();
    // The last name gets " or " and those between a comma: for Ana, Bo and Cy, i = 1 adds ", Bo"
    // and i = 2 adds " or Cy".
    for (std::size_t i = 1; i < names.size(); ++i)
        out += (i + 1 == names.size() ? StringTable::lookup(" or ") : std::string(", ")) + names[i].firstName();
    return out;
}

int DeskClubOverview::online() const
{
    // An empty member list, not the loaded flag, selects the reported count, which itself falls
    // back to 0.
    if (!members.empty())
        return static_cast<int>(ridingNow().size());
    return club.ridingCount.value_or(0);
}

} // namespace tarvik
