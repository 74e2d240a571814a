#pragma once

#include "events/DeskClub.h"
#include "events/DeskClubMember.h"
#include "events/DeskClubRide.h"
#include "events/DeskEvent.h"
#include "foundation/Date.h"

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
    // Riders online: counted from the members once loaded, else as the club list reported it.
    int online() const;

    // One club with its members and its events as of `now`: events not over yet come up (by
    // start; one of unknown length counts as an hour long), the others are past rides (latest
    // first). Marked loaded.
    static DeskClubOverview of(DeskClub club, std::vector<DeskClubMember> members, const std::vector<DeskEvent>& events, Date now);
};

} // namespace tarvik
