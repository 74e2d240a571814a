#pragma once

#include "events/DeskClub.h"
#include "events/DeskClubMember.h"
#include "events/DeskClubRide.h"
#include "events/DeskEvent.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// Everything the club pages show for one club.
struct DeskClubOverview {
    DeskClub club;
    std::vector<DeskEvent> upcoming;
    std::vector<DeskClubRide> recent;
    std::vector<DeskClubMember> members;
    bool loaded = false; // the club's members and join requests have been read

    bool operator==(const DeskClubOverview&) const = default;

    // Members riding now (an unshared course included), in member order.
    std::vector<DeskClubMember> ridingNow() const;
    // The owner and admins, in member order.
    std::vector<DeskClubMember> admins() const;
    // Their first names as alternatives in the display locale ("Ana or Bo"); none without any.
    std::optional<std::string> adminNames() const;
    // The first three recent rides.
    std::vector<DeskClubRide> recentShown() const;
    // The first fifteen members not riding now.
    std::vector<DeskClubMember> faces() const;
};

} // namespace tarvik
