#pragma once

#include <string>

namespace tarvik {

// The empty-state lines of the friends pieces.
struct DeskFriendsEmpty {
    // The home friends card's line with no friend yet, signed in or out.
    static std::string homeCard(bool signedIn);
};

} // namespace tarvik
