/*
 * Turns the rider's clubs and the hosting draft into the clubs a ride may be hosted as, with the
 * selection set in the list by of() and only read from it by chosen() and hostName().
 */
#include "hosting/DeskHostClubChoice.h"

#include "events/DeskClubsFormat.h"
#include "foundation/StringTable.h"

namespace tarvik {

std::vector<DeskHostClubChoice> DeskHostClubChoice::of(const std::vector<DeskClubOverview>& clubs, const DeskHostDraft& draft)
{
    std::vector<DeskHostClubChoice> out;
    for (const DeskClubOverview& overview : clubs) {
        const DeskClub& club = overview.club;
        if (!club.canManage())
            continue;
        // The values are given by position, so their order must follow the order of the fields in
        // the struct.
        out.push_back({club.id, club.name, DeskClub::initials(club.name), club.color, club.logoURL.value_or(std::string()),
                       DeskClubsFormat::members(club.memberCount), draft.clubID == club.id});
    }
    return out;
}

std::optional<DeskHostClubChoice> DeskHostClubChoice::chosen(const std::vector<DeskHostClubChoice>& choices)
{
    for (const DeskHostClubChoice& choice : choices)
        if (choice.selected)
            return choice;
    return std::nullopt;
}

std::string DeskHostClubChoice::hostName(const std::vector<DeskHostClubChoice>& choices)
{
    const auto club = chosen(choices);
    return club ? club->name : StringTable::lookup("Me");
}

} // namespace tarvik
