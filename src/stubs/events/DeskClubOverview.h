#pragma once

#include "foundation/Date.h"
#include "stubs/events/DeskClub.h"
#include "stubs/events/DeskClubMember.h"
#include "stubs/events/DeskClubRide.h"
#include "stubs/events/DeskEvent.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// One club with what its pages show: the coming rides, the past ones and the members.
struct DeskClubOverview {
    DeskClub club;
    std::vector<DeskEvent> upcoming; // by start
    std::vector<DeskClubRide> recent; // latest first
    std::vector<DeskClubMember> members;
    bool loaded = false; // members and rides are in

    bool operator==(const DeskClubOverview&) const = default;

    // The club with its members and its events as of `now`: events not over yet come up (by
    // start), the others are past rides (latest first). Marked loaded.
    static DeskClubOverview of(DeskClub club, std::vector<DeskClubMember> members, const std::vector<DeskEvent>& events,
                               Date now);

    // At most the three latest past rides.
    std::vector<DeskClubRide> recentShown() const;
    // Members riding now, and the others, in list order.
    std::vector<DeskClubMember> ridingNow() const;
    std::vector<DeskClubMember> faces() const;
    // The owner and admins, in list order.
    std::vector<DeskClubMember> admins() const;
    // Their first names as alternatives ("Ana", "Ana or Bo", "Ana, Bo or Cy"); none without any.
    std::optional<std::string> adminNames() const;
    // Riders online: counted from the members once loaded, else as the club list reported it.
    int online() const;
};

} // namespace tarvik
