// The stand-in store's club overview: a club's events split into coming and past rides, and who
// is online.

#include "stubs/events/DeskSocialFeed.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// 2023-11-14T00:00:00Z, a Tuesday.
constexpr double midnight = 1'699'920'000;

// Sets only the id, start and length; the rest keeps its defaults. Passing std::nullopt makes an
// event of unknown length.
DeskEvent startingAt(const std::string& id, double at, std::optional<int> minutes = 60)
{
    DeskEvent e;
    e.id = id;
    e.startsAt = Date::fromUnix(at);
    e.minutes = minutes;
    return e;
}

TEST(DeskClubOverview, RidesNotOverComeUpByStartAndTheOthersArePastLatestFirst)
{
    const double now = midnight + 12 * 3600;
    // The events go in out of order so that the sorting shows. "underway" began 30 minutes ago and
    // has 30 left; "unknownLength" began 3599 seconds ago and has one second left of the hour it
    // is counted as, so both still come up.
    const auto overview = DeskSocialFeed::overview(
        {}, {},
        {startingAt("tomorrow", now + 86400), startingAt("underway", now - 1800), startingAt("soon", now + 600),
         startingAt("lastWeek", now - 7 * 86400), startingAt("yesterday", now - 86400), startingAt("unknownLength", now - 3599, std::nullopt),
         startingAt("earlier", now - 3 * 86400), startingAt("longAgo", now - 30 * 86400)},
        Date::fromUnix(now));
    std::vector<std::string> coming, past, shown;
    for (const auto& e : overview.upcoming)
        coming.push_back(e.id);
    for (const auto& r : overview.recent)
        past.push_back(r.id);
    for (const auto& r : overview.recentShown())
        shown.push_back(r.id);
    EXPECT_EQ(coming, (std::vector<std::string> {"unknownLength", "underway", "soon", "tomorrow"}));
    EXPECT_EQ(past, (std::vector<std::string> {"yesterday", "earlier", "lastWeek", "longAgo"}));
    // Four past rides are kept but three are shown, and the oldest is the one left off.
    EXPECT_EQ(shown, (std::vector<std::string> {"yesterday", "earlier", "lastWeek"}));
    EXPECT_TRUE(overview.loaded);
}

TEST(DeskClubOverview, OnlineCountsTheLoadedMembersElseTheListsCount)
{
    DeskClubOverview overview;
    overview.club.ridingCount = 2;
    EXPECT_EQ(DeskSocialFeed::online(overview), 2) << "before the members are in, the list's count";
    // With members present the club's count is no longer read. The two counted are "a" and "c": an
    // empty text still counts as riding, and only std::nullopt does not, as the check on "b" alone
    // confirms.
    overview.members = {{"a", "A", "A", DeskClubRole::member, "Mozjanca"}, {"b", "B", "B", DeskClubRole::member, std::nullopt},
                        {"c", "C", "C", DeskClubRole::member, ""}};
    EXPECT_EQ(DeskSocialFeed::online(overview), 2);
    overview.members = {{"b", "B", "B", DeskClubRole::member, std::nullopt}};
    EXPECT_EQ(DeskSocialFeed::online(overview), 0) << "loaded members outweigh the list's count";
}

} // namespace
} // namespace tarvik
