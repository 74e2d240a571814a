#pragma once

#include "events/DeskAPIClub.h"
#include "events/DeskAPIMember.h"
#include "events/DeskAPIPerson.h"
#include "foundation/JsonFwd.h"

#include <vector>

namespace tarvik {

// The reply for one club: the club, its members and the riders asking to join, in the order
// sent.
struct DeskAPIClubDetail {
    DeskAPIClub club;
    std::vector<DeskAPIMember> members;
    std::vector<DeskAPIPerson> requests;

    bool operator==(const DeskAPIClubDetail&) const = default;

    static DeskAPIClubDetail fromJson(const Json& j);
};

} // namespace tarvik
