#pragma once

#include "stubs/events/DeskClubMember.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// A club as the signed-in rider sees it. Stand-in until the events and clubs model arrives with
// its full record (same field names).
struct DeskClub {
    std::string id;
    std::string name;
    std::optional<std::string> logoURL;
    uint32_t color = 0; // 0xRRGGBB
    std::string place;
    std::optional<std::string> about;
    int memberCount = 0;
    DeskClubRole role = DeskClubRole::member;
    std::string code; // shown as ABCD-2345
    std::vector<DeskClubMember> requests;
    std::optional<int> ridingCount; // riders online, as the club list reports it

    bool operator==(const DeskClub&) const = default;

    // Owners and admins host, see join requests and manage members.
    bool canManage() const { return role != DeskClubRole::member; }
    // The first letters of the first two words, or the first two characters of a one-word name;
    // upper-cased.
    static std::string initials(const std::string& name);
    // "1 member", else the count and "members".
    static std::string membersText(int count);
};

} // namespace tarvik
