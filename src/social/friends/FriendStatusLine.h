#pragma once

#include "foundation/Date.h"
#include "social/Friend.h"

#include <optional>
#include <string>

namespace tarvik {

// The one-line status of a friend: "Riding · Alpe Loop", "Paused", "Rode 3 hours ago · Sweet
// Spot", "No rides yet"; none for a hidden friend without a ride.
namespace FriendStatusLine {

std::optional<std::string> text(const Friend& person, Date now);
// How long ago a ride whose time of day is hidden started, counting whole days from its UTC day
// to the rider's today: "today", "yesterday", "3 days ago".
std::string daysAgo(Date start, Date now);

} // namespace FriendStatusLine

} // namespace tarvik
