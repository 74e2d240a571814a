#pragma once

#include "social/Friend.h"
#include "social/FriendSuggestion.h"

#include <set>
#include <string>
#include <vector>

namespace tarvik {

// The friends and the riders met whose names contain a query, folded without letter case and
// accents. Both keep their given order; riders met who are friends already are left out. No
// limit; a query of blanks is searched like any other text.
struct DeskFriendSearch {
    std::vector<Friend> friends;
    std::vector<FriendSuggestion> suggestions;

    static DeskFriendSearch run(const std::string& query, const std::vector<Friend>& friends,
                                const std::vector<FriendSuggestion>& suggestions, const std::set<std::string>& friendIDs);
    // The form two names are compared in.
    static std::string folded(const std::string& text);
};

} // namespace tarvik
