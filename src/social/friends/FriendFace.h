#pragma once

#include "foundation/Date.h"
#include "social/Friend.h"
#include "social/FriendPerson.h"
#include "social/FriendSuggestion.h"

#include <string>

namespace tarvik {

// A friend or another rider as every friends view shows them: who (id, name, the avatar's
// initials; no picture address, avatars show initials) and, of a friend, what they do now: the
// status by its wire name, whether a ride is under way (a paused one counts), the one-line status
// (empty when there is none) and whether a click opens their ride history.
struct FriendFace {
    std::string id;
    std::string name;
    std::string initials;
    std::string status; // "riding", "paused", "idle", "hidden"; empty for a rider who is no friend
    bool riding = false;
    std::string statusLine;
    bool sharesHistory = false;

    bool operator==(const FriendFace&) const = default;

    static FriendFace of(const Friend& person, Date now);
    static FriendFace of(const FriendPerson& person);
    static FriendFace of(const FriendSuggestion& person);
};

} // namespace tarvik
