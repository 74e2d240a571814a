#pragma once

#include "foundation/JsonFwd.h"
#include "social/FriendPerson.h"

#include <vector>

namespace tarvik {

// The pending friend requests: riders who asked the rider, and riders the rider asked.
struct FriendRequests {
    std::vector<FriendPerson> incoming;
    std::vector<FriendPerson> outgoing;

    bool operator==(const FriendRequests&) const = default;
    Json toJson() const;
    // Both lists are required. Throws JsonError otherwise.
    static FriendRequests fromJson(const Json& j);
};

} // namespace tarvik
