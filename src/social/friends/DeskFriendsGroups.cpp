/*
 * Splits the friends in one pass, copying each into exactly one group.
 */
#include "social/friends/DeskFriendsGroups.h"

namespace tarvik {

DeskFriendsGroups::DeskFriendsGroups(const std::vector<Friend>& friends)
{
    for (const auto& f : friends)
        (f.isRiding() ? ridingNow : recent).push_back(f);
}

} // namespace tarvik
