#pragma once

#include "social/FriendInvite.h"

#include <string>

namespace tarvik {

// The sentence under the add-friend field once a code has been redeemed: who got the request,
// who is a friend now, or why it did not work (the reason as given, unchanged).
std::string friendInviteMessage(const FriendInvite::Outcome& outcome);

} // namespace tarvik
