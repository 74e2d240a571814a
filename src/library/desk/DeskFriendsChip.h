#pragma once

#include "social/Friend.h"

#include <string>
#include <vector>

namespace tarvik {

// The two rules of the top bar's friends chip.
namespace DeskFriendsChip {
// "Friends", "Ana's riding", or "3 riding"; a friend who is paused counts as riding.
std::string title(const std::vector<Friend>& friends);
// Those riding now, then the others, each group in order, at most three.
std::vector<Friend> faces(const std::vector<Friend>& friends);
} // namespace DeskFriendsChip

} // namespace tarvik
