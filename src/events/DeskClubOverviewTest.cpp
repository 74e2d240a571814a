// A club's overview read from its members and rides, the club texts, and the start of a new
// club ride.

#include "events/DeskClub.h"
#include "events/DeskClubOverview.h"
#include "events/DeskClubsFormat.h"
#include "events/DeskHostDraft.h"
#include "events/DeskTextLocale.h"
#include "events/testing/DeskTextLocaleInternals.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// 2023-11-14T00:00:00Z, a Tuesday.
constexpr double midnight = 1'699'920'000;

// The name doubles as the id, and the initials are derived from it. The riding value has three
// states: none when not riding, a course name, or an empty string for riding with no course named.
DeskClubMember person(const std::string& name, DeskClubRole role, std::optional<std::string> riding = std::nullopt)
{
    return {name, name, DeskClub::initials(name), role, std::move(riding)};
}

TEST(DeskClubOverview, MembersSplitIntoRidingAndFacesAndTheAdminsAreNamedAsAlternatives)
{
    struct Case {
        std::vector<DeskClubMember> members;
        std::optional<std::string> names;
    };
    // Owners and admins are named, plain members are not, and a club without either yields no text
    // instead of an empty one. Only first names are used: "Kai Lind" reads "Kai". The comma before
    // "or" in the list of three belongs to American English, hence the locale set below.
    const std::vector<Case> cases {
        {{person("Mo Ek", DeskClubRole::member)}, std::nullopt},
        {{person("Kai Lind", DeskClubRole::owner), person("Mo", DeskClubRole::member)}, "Kai"},
        {{person("Kai Lind", DeskClubRole::owner), person("Rue Marsh", DeskClubRole::admin)}, "Kai or Rue"},
        {{person("Kai", DeskClubRole::owner), person("Rue", DeskClubRole::admin), person("Ida", DeskClubRole::admin)}, "Kai, Rue, or Ida"},
    };
    DeskTextLocaleInternals::overrideLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    for (const Case& c : cases) {
        DeskClubOverview overview;
        overview.members = c.members;
        EXPECT_EQ(overview.adminNames(), c.names) << c.members.size();
    }
    DeskTextLocaleInternals::overrideLocale(std::nullopt);

    DeskClubOverview overview;
    // A rides a named course, B does not ride, and C rides with an empty course name. C still
    // counts as riding, so two are riding and one is left for the faces; C's line just drops the
    // course.
    overview.members = {person("A", DeskClubRole::member, "Mozjanca"), person("B", DeskClubRole::member),
                        person("C", DeskClubRole::member, "")};
    EXPECT_EQ(overview.ridingNow().size(), 2u);
    EXPECT_EQ(overview.faces().size(), 1u);
    EXPECT_EQ(overview.members[0].ridingLine(), std::optional<std::string>("Riding · Mozjanca"));
    EXPECT_EQ(overview.members[2].ridingLine(), std::optional<std::string>("Riding"));
    EXPECT_EQ(overview.members[1].ridingLine(), std::nullopt);
}

TEST(DeskClub, InitialsAndMemberCountsReadAsTheBadgesShowThem)
{
    // Two words or more give the first letters of the first two, a single word gives its first two
    // letters, and blanks alone give nothing. The result is in capitals whatever the case of the
    // name.
    EXPECT_EQ(DeskClub::initials("harbour riders club"), "HR");
    EXPECT_EQ(DeskClub::initials("drovna"), "DR");
    EXPECT_EQ(DeskClub::initials("  "), "");
    EXPECT_EQ(DeskClubsFormat::members(1), "1 member");
    EXPECT_EQ(DeskClubsFormat::members(0), "0 members");
    EXPECT_EQ(DeskClubsFormat::members(40), "40 members");
}

TEST(DeskHostDraft, ANewClubRideStartsAtTheFirstSevenPmAtLeastTwoHoursAhead)
{
    const Calendar utc = Calendar::fixed(0);
    struct Case {
        double now;
        double start;
    };
    // These cases sit on both sides of the limit. At 16:59, 19:00 is two hours and one minute away
    // and is taken. At 17:00 exactly two hours remain, and the start already moves to 19:00 the
    // next day, as it does at 23:00.
    for (const Case& c : {Case {midnight + 16 * 3600 + 59 * 60, midnight + 19 * 3600},
                          Case {midnight + 17 * 3600, midnight + 86400 + 19 * 3600},
                          Case {midnight + 23 * 3600, midnight + 86400 + 19 * 3600}})
        EXPECT_DOUBLE_EQ(DeskHostDraft::defaultStart(Date::fromUnix(c.now), utc).unixSeconds(), c.start) << c.now;

    const auto draft = DeskHostDraft::forClub("harbour", Date::fromUnix(midnight), utc);
    EXPECT_EQ(draft.clubID, std::optional<std::string>("harbour"));
    // Two drafts made from the same club, clock and calendar must still get different ids.
    EXPECT_NE(draft.id, DeskHostDraft::forClub("harbour", Date::fromUnix(midnight), utc).id);
    EXPECT_EQ(draft.minutes, 60);
    EXPECT_EQ(draft.privateAudience, DeskEvent::Audience::link);
    EXPECT_FALSE(draft.kindLocked);
}

// 2023-11-14T00:00:00Z, a Tuesday.
constexpr double overviewMidnight = 1'699'920'000;

// Takes the start as absolute Unix seconds, not as an offset. Passing nullopt for the minutes
// gives an event of unknown length.
DeskEvent startingAt(const std::string& id, double at, std::optional<int> minutes = 60)
{
    DeskEvent e;
    e.id = id;
    e.startsAt = Date::fromUnix(at);
    e.minutes = minutes;
    return e;
}

TEST(DeskClubOverviewOf, RidesNotOverComeUpByStartAndTheOthersArePastLatestFirst)
{
    const double now = overviewMidnight + 12 * 3600;
    // The rides are given out of order. "underway" is 30 minutes into its hour and still counts as
    // coming. "unknownLength" started 3599 seconds ago, one second short of an hour, and is kept
    // as coming although it has no length.
    const auto overview = DeskClubOverview::of(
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
    // Four rides are past but only the latest three are shown, so "longAgo" drops out here while
    // staying in the full list.
    EXPECT_EQ(shown, (std::vector<std::string> {"yesterday", "earlier", "lastWeek"}));
    EXPECT_TRUE(overview.loaded);
}

TEST(DeskClubOverviewOf, OnlineCountsTheLoadedMembersElseTheListsCount)
{
    DeskClubOverview overview;
    // The club's own count stays at 2 throughout, so the last check can tell the two sources
    // apart.
    overview.club.ridingCount = 2;
    EXPECT_EQ(overview.online(), 2) << "before the members are in, the list's count";
    // "a" and "c" are riding, the latter with an empty course name, which makes 2.
    overview.members = {{"a", "A", "A", DeskClubRole::member, "Mozjanca"}, {"b", "B", "B", DeskClubRole::member, std::nullopt}, {"c", "C", "C", DeskClubRole::member, ""}};
    EXPECT_EQ(overview.online(), 2);
    overview.members = {{"b", "B", "B", DeskClubRole::member, std::nullopt}};
    // The one loaded member is not riding, so the answer is 0; only an empty member list falls
    // back to the club's count.
    EXPECT_EQ(overview.online(), 0) << "loaded members outweigh the list's count";
}

} // namespace
} // namespace tarvik
