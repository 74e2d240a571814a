#pragma once

#include "social/Friend.h"

#include <vector>

namespace tarvik {

// The friends list split for the friends panel: those on a ride now (riding or paused) and the
// others, each in the order given.
struct DeskFriendsGroups {
    std::vector<Friend> ridingNow;
    std::vector<Friend> recent;

    explicit DeskFriendsGroups(const std::vector<Friend>& friends);
};

} // namespace tarvik
