#pragma once

#include "events/DeskClubMember.h"
#include "events/DeskClubRole.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

struct DeskAPIClub;

// A club the signed-in rider belongs to.
struct DeskClub {
    using Role = DeskClubRole;

    std::string id;
    std::string name;
    // Only an https address: the pages load it as an image, and no other scheme may reach them.
    std::optional<std::string> logoURL;
    uint32_t color = 0; // 0xRRGGBB
    std::string place;
    std::optional<std::string> about;
    int memberCount = 0;
    Role role = Role::member;
    std::string code; // ABCD-2345
    std::vector<DeskClubMember> requests;
    std::optional<int> ridingCount;

    bool operator==(const DeskClub&) const = default;

    // The club as the backend sent it, with its join requests already converted (its logo
    // address was checked when the wire record was read).
    static DeskClub fromAPI(const DeskAPIClub& api, std::vector<DeskClubMember> requests);
    // "owner", "admin"; anything else is a member.
    static Role roleFromAPI(std::string_view role);

    // Owners and admins host, see join requests and manage members.
    bool canManage() const { return role != Role::member; }
    // The monogram: the first characters of the first two words (split at white space and
    // hyphens), or the first two of a one-word name; upper-cased.
    static std::string initials(const std::string& name);
};

} // namespace tarvik
