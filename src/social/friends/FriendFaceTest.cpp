#include "social/friends/FriendFace.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

const Date now(800000000);

Friend friendWith(Friend::Status status, bool sharesHistory)
{
    Friend f;
    f.id = "f1";
    f.name = "renée van dijk";
    f.status = status;
    f.sharesHistory = sharesHistory;
    return f;
}

// What a friend row shows of each status: the wire name, whether the ride counts as under way
// (a paused one does), the status line and whether the row opens the friend's history.
TEST(FriendFace, AFriendShowsItsStatusItsLineAndWhetherItsHistoryOpens)
{
    struct Case {
        Friend::Status status;
        bool sharesHistory;
        const char* wire;
        bool riding;
        const char* line;
    };
    const Case cases[] = {
        {Friend::Status::riding, true, "riding", true, "Riding"},
        {Friend::Status::paused, false, "paused", true, "Paused"},
        {Friend::Status::idle, true, "idle", false, "No rides yet"},
        {Friend::Status::hidden, false, "hidden", false, ""},
    };
    for (const Case& c : cases) {
        const FriendFace face = FriendFace::of(friendWith(c.status, c.sharesHistory), now);
        EXPECT_EQ(face.id, "f1");
        EXPECT_EQ(face.name, "renée van dijk");
        EXPECT_EQ(face.initials, "RV") << c.wire;
        EXPECT_EQ(face.status, c.wire);
        EXPECT_EQ(face.riding, c.riding) << c.wire;
        EXPECT_EQ(face.statusLine, c.line) << c.wire;
        EXPECT_EQ(face.sharesHistory, c.sharesHistory) << c.wire;
    }
}

TEST(FriendFace, ARiderWhoIsNoFriendShowsOnlyWhoTheyAre)
{
    const FriendFace asked = FriendFace::of(FriendPerson {"p1", "Ana Berg", "https://example.com/ana.png"});
    EXPECT_EQ(asked, (FriendFace {"p1", "Ana Berg", "AB", "", false, "", false}));
    const FriendFace met = FriendFace::of(FriendSuggestion {"s1", "  ", std::nullopt});
    EXPECT_EQ(met, (FriendFace {"s1", "  ", "", "", false, "", false}));
}

} // namespace
} // namespace tarvik
