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
    return {recent.begin(), recent.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(3, recent.size()))};
}

std::vector<DeskClubMember> DeskClubOverview::faces() const
{
    std::vector<DeskClubMember> out;
    for (const auto& member : members) {
        if (out.size() == 15)
            break;
        if (!member.ridingCourse)
            out.push_back(member);
    }
    return out;
}

} // namespace tarvik
