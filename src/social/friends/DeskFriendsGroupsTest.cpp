// The friends panel's groups and the home card's empty line.

#include "social/friends/DeskFriendsEmpty.h"
#include "social/friends/DeskFriendsGroups.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// The other fields keep their defaults, as the split depends on the status alone.
Friend friendOf(const std::string& id, Friend::Status status)
{
    Friend f;
    f.id = id;
    f.status = status;
    return f;
}

std::vector<std::string> ids(const std::vector<Friend>& friends)
{
    std::vector<std::string> out;
    for (const Friend& f : friends)
        out.push_back(f.id);
    return out;
}

// The two groups are interleaved in the input, a and c against b and d, so a split that reordered
// either one would fail.
TEST(DeskFriendsGroups, PausedRidesNowHiddenIsRecentAndEachKeepsItsOrder)
{
    // An empty list gives two empty groups.
    const DeskFriendsGroups none({});
    EXPECT_TRUE(none.ridingNow.empty());
    EXPECT_TRUE(none.recent.empty());
    const DeskFriendsGroups groups({friendOf("a", Friend::Status::idle), friendOf("b", Friend::Status::paused),
                                    friendOf("c", Friend::Status::hidden), friendOf("d", Friend::Status::riding)});
    EXPECT_EQ(ids(groups.ridingNow), (std::vector<std::string> {"b", "d"}));
    EXPECT_EQ(ids(groups.recent), (std::vector<std::string> {"a", "c"}));
}

// The expected texts are the same English sentences that are looked up, so this holds as long as
// the lookup gives them back unchanged.
TEST(DeskFriendsEmpty, TheHomeCardAsksToSignInOrToSwapCodes)
{
    EXPECT_EQ(DeskFriendsEmpty::homeCard(true), "Swap invite codes with riders you know, or add riders you met after a ride.");
    EXPECT_EQ(DeskFriendsEmpty::homeCard(false), "Sign in to add friends and see when they ride.");
}

} // namespace
} // namespace tarvik
