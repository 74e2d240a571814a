/*
 * Checks the sample against exact dates by passing a UTC calendar and a fixed moment, so the
 * results do not hang on the machine's zone or on a logo file. Most tests call the long sample()
 * directly and look events up by id with find() or compare whole lists with ids(). The last two go
 * through a DeskSocial store in preview mode, where a manual scheduler supplies the time.
 */
#include "events/store/DeskSocial.h"

#include "foundation/Calendar.h"
#include "testing/ManualScheduler.h"
#include "foundation/qt/testing/TestApplication.h"
#include "training/ZWOCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace tarvik {
namespace {

const Calendar utc = Calendar::fixed(0);

// The year is fixed at 2026. The calendar's optional result is dereferenced unchecked, so pass
// only dates that exist; seconds are added separately because date() stops at minutes.
Date at(int month, int day, int hour, int minute, int second = 0)
{
    return utc.date(2026, month, day, hour, minute)->addingSeconds(second);
}

// Tuesday 9 June 2026, 19:00:00 UTC: exactly on the slot of the Tuesday rides.
const Date tuesdayAtSeven = at(6, 9, 19, 0);

// Returns a pointer into the given vector, valid only while that vector lives unchanged, or null
// when the id is absent. Tests use the null to show that an event is missing.
const DeskEvent* find(const std::vector<DeskEvent>& events, const std::string& id)
{
    const auto it = std::find_if(events.begin(), events.end(), [&](const DeskEvent& e) { return e.id == id; });
    return it == events.end() ? nullptr : &*it;
}

// Lets one comparison cover both which events are listed and their order.
std::vector<std::string> ids(const std::vector<DeskEvent>& events)
{
    std::vector<std::string> out;
    for (const DeskEvent& e : events)
        out.push_back(e.id);
    return out;
}

TEST(DeskSocialSample, TheSoonRideStartsOnTheQuarterHourAnHourAndABitAhead)
{
    struct Case {
        Date now;
        Date start;
    };
    // The first two cases are the ends of one quarter hour: 10:00 plus 75 minutes is exactly
    // 11:15, and 10:14:59 gives 11:29:59, rounded down to 11:15. One second later the start jumps
    // to 11:30.
    for (const Case& c : {Case {at(6, 9, 10, 0), at(6, 9, 11, 15)}, Case {at(6, 9, 10, 14, 59), at(6, 9, 11, 15)},
                          Case {at(6, 9, 10, 15), at(6, 9, 11, 30)}}) {
        const auto sample = DeskSocial::sample(c.now, false, utc, std::nullopt);
        ASSERT_FALSE(sample.home.next.empty());
        EXPECT_EQ(sample.home.next[0].id, "fri");
        EXPECT_EQ(sample.home.next[0].startsAt, c.start);
    }
}

TEST(DeskSocialSample, SlotsAreTheNextMatchStrictlyAfterNow)
{
    const auto sample = DeskSocial::sample(tuesdayAtSeven, false, utc, std::nullopt);
    const auto& upcoming = sample.home.upcoming;
    // On the slot itself: a week on.
    EXPECT_EQ(find(upcoming, "kk-tue")->startsAt, at(6, 16, 19, 0));
    EXPECT_EQ(find(upcoming, "tue-wo")->startsAt, at(6, 16, 19, 0));
    // Thursday's slot is still ahead in the same week, two days on, whereas the Monday slot below
    // has passed and falls on 15 June.
    EXPECT_EQ(find(upcoming, "kk-thu")->startsAt, at(6, 11, 18, 30));
    EXPECT_EQ(find(upcoming, "mon")->startsAt, at(6, 15, 19, 0));
    // The Saturday 10:00 after the next one, for the club laps and the special ride alike.
    EXPECT_EQ(find(upcoming, "euro")->startsAt, at(6, 20, 10, 0));
    // The club laps are not in the home lists, so they are looked up in the club's own.
    EXPECT_EQ(find(sample.clubs[0].upcoming, "kk-crit")->startsAt, at(6, 20, 10, 0));
    EXPECT_EQ(sample.home.special->id, "euro");

    // Past club rides: the latest Tuesday 19:00 not after now, three weeks before next Saturday.
    const DeskClubOverview& kk = sample.clubs[0];
    // A fatal check, so the indexing below cannot run past a short list.
    ASSERT_EQ(kk.recent.size(), 3u);
    EXPECT_EQ(kk.recent[0].id, "kk-p1") << "newest first";
    EXPECT_EQ(kk.recent[0].date, tuesdayAtSeven);
    EXPECT_EQ(kk.recent[1].id, "kk-p3");
    EXPECT_EQ(kk.recent[2].id, "kk-p2");
    const DeskClubOverview& gk = sample.clubs[3];
    ASSERT_EQ(gk.recent.size(), 2u);
    EXPECT_EQ(gk.recent[1].id, "gk-p2");
    // The next Saturday at 9:00 is 13 June, and 21 days before it is 23 May.
    EXPECT_EQ(gk.recent[1].date, at(5, 23, 9, 0));
}

TEST(DeskSocialSample, TheHomeReachesEveryStateThePagesDraw)
{
    const auto sample = DeskSocial::sample(tuesdayAtSeven, false, utc, std::nullopt);
    const DeskEventsHome& home = sample.home;
    EXPECT_EQ(ids(home.next), (std::vector<std::string> {"fri", "kk-tue"}));
    ASSERT_EQ(home.forYou.size(), 4u);
    EXPECT_EQ(home.forYou[0].event.id, "kk-thu");
    EXPECT_EQ(home.forYou[0].reason, DeskForYouReason::yourClub());
    EXPECT_EQ(home.forYou[1].event.id, "zala-sat");
    EXPECT_EQ(home.forYou[1].reason, DeskForYouReason::friendsGoing(2));
    EXPECT_EQ(home.forYou[2].reason, DeskForYouReason::usualTime());
    EXPECT_EQ(home.forYou[3].event.id, "tina-wed");
    EXPECT_EQ(ids(home.featured), (std::vector<std::string> {"crit", "tue-wo", "mon"}));
    // Twelve events are built; the club's Sunday spin and club laps stay out of this list.
    ASSERT_EQ(home.upcoming.size(), 10u);
    EXPECT_FALSE(find(home.upcoming, "kk-sun")) << "only in the club overview";
    EXPECT_TRUE(std::is_sorted(home.upcoming.begin(), home.upcoming.end(),
                               [](const DeskEvent& a, const DeskEvent& b) { return a.startsAt < b.startsAt; }));
    // The two rides of the same moment keep their order.
    const auto tue = std::find_if(home.upcoming.begin(), home.upcoming.end(), [](const DeskEvent& e) { return e.id == "kk-tue"; });
    // Both rides start on 16 June at 19:00, so only the stable sort decides which comes first. The
    // end is ruled out before the neighbour is read.
    ASSERT_NE(tue + 1, home.upcoming.end());
    EXPECT_EQ((tue + 1)->id, "tue-wo");

    const DeskEvent& monday = *find(home.upcoming, "mon");
    // The viewer plus the nine listed roster riders.
    ASSERT_EQ(monday.riders.size(), 10u);
    EXPECT_EQ(monday.riders[0].id, "me");
    EXPECT_EQ(monday.riders[0].wattsPerKg, 3.6);
    EXPECT_FALSE(monday.riders[4].wattsPerKg) << "the fourth roster rider shares no power";
    EXPECT_NE(monday.about->find("**recovery**"), std::string::npos);
    EXPECT_NE(monday.about->find("\n\n- Stay under *2.0 W/kg*, even on the rise\n- Bring a bottle and a fan\n\nMore weekly rides on ["),
              std::string::npos);

    const DeskEvent& together = *find(home.upcoming, "kk-thu");
    ASSERT_TRUE(together.workoutZWO);
    // Parsing the stored text back shows that the event carries a readable workout, not just some
    // string.
    EXPECT_EQ(ZWOCodec::parse(*together.workoutZWO).name, "Sweet Spot 2\u00D720");
    // 3900 seconds is 65 minutes, the length shown on the workout rides.
    EXPECT_EQ(DeskSocial::sweetSpot().totalDuration(), 3900);
    EXPECT_EQ(find(home.upcoming, "crit")->going, 31);

    // Every person's initials differ.
    std::set<std::string> initials;
    // insert() reports false for a repeat. Initials double as member ids, so two riders sharing
    // them could not be told apart.
    for (const DeskClubMember& m : sample.clubs[0].members)
        EXPECT_TRUE(initials.insert(m.initials).second) << m.initials;
}

TEST(DeskSocialSample, ClubsHoldTheirRolesMembersAndLogo)
{
    const auto sample = DeskSocial::sample(tuesdayAtSeven, false, utc, std::nullopt);
    // `memberCount` is the number a club states, `listed` the entries it really holds: the viewer
    // plus 13, 10, 0 or 12 roster riders. `riding` is how many of those have a current place.
    struct Case {
        const char* id;
        DeskClubRole role;
        int memberCount;
        std::size_t listed;
        std::size_t requests;
        int riding;
    };
    const Case cases[] = {{"kk", DeskClubRole::owner, 34, 14, 2, 3},
                          {"nr", DeskClubRole::member, 12, 11, 0, 1},
                          {"bb", DeskClubRole::owner, 1, 1, 0, 0},
                          {"gk", DeskClubRole::admin, 19, 13, 0, 2}};
    ASSERT_EQ(sample.clubs.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        const Case& c = cases[i];
        const DeskClubOverview& overview = sample.clubs[i];
        EXPECT_EQ(overview.club.id, c.id);
        EXPECT_EQ(overview.club.role, c.role) << c.id;
        EXPECT_EQ(overview.club.memberCount, c.memberCount) << c.id;
        EXPECT_EQ(overview.members.size(), c.listed) << c.id;
        EXPECT_EQ(overview.club.requests.size(), c.requests) << c.id;
        EXPECT_EQ(overview.members[0].id, "me");
        EXPECT_EQ(overview.members[0].role, c.role);
        EXPECT_EQ(static_cast<int>(overview.ridingNow().size()), c.riding) << c.id;
        EXPECT_TRUE(overview.loaded);
        EXPECT_FALSE(overview.club.logoURL) << "no logo resource given";
    }
    // With the viewer at index 0, an index in this list equals the roster number.
    EXPECT_EQ(sample.clubs[0].members[4].role, DeskClubRole::admin) << "the fourth roster rider helps run the town club";
    // A given logo reaches the last club and leaves the first without one.
    const auto withLogo = DeskSocial::sample(tuesdayAtSeven, false, utc, std::string("file:///logo.png"));
    EXPECT_EQ(withLogo.clubs[3].club.logoURL, "file:///logo.png");
    EXPECT_FALSE(withLogo.clubs[0].club.logoURL);
}

TEST(DeskSocialSample, TheQuietHomeIsSparse)
{
    const auto sample = DeskSocial::sample(tuesdayAtSeven, true, utc, std::nullopt);
    EXPECT_FALSE(sample.home.special);
    EXPECT_TRUE(sample.home.next.empty());
    EXPECT_TRUE(sample.home.forYou.empty());
    ASSERT_EQ(sample.home.featured.size(), 2u);
    EXPECT_EQ(sample.home.featured[0].id, "fri");
    // The quiet Friday ride uses the fixed 19:00 slot, not the start an hour or so ahead that the
    // full sample gives it.
    EXPECT_EQ(sample.home.featured[0].startsAt, at(6, 12, 19, 0));
    EXPECT_FALSE(sample.home.featured[0].isGoing);
    EXPECT_EQ(sample.home.featured[0].going, 5);
    EXPECT_FALSE(sample.home.featured[1].going) << "the laps show no going count";
    // In date order: 12 June, 14 June and 16 June.
    EXPECT_EQ(ids(sample.home.upcoming), (std::vector<std::string> {"fri", "crit", "kk-tue"}));
    EXPECT_EQ(sample.home.upcoming[2].going, 4);
    // `quiet` shapes the home page alone; the clubs must come out equal, including the sign-ups on
    // the club's Tuesday ride.
    EXPECT_EQ(sample.clubs, DeskSocial::sample(tuesdayAtSeven, false, utc, std::nullopt).clubs);
}

TEST(DeskSocialSample, APreviewStoreShowsTheSamplesAndSendsNothing)
{
    testApplication();
    auto scheduler = std::make_shared<ManualScheduler>(tuesdayAtSeven);
    DeskSocial preview;
    preview.setPreview(scheduler);
    preview.load();
    EXPECT_TRUE(preview.hasLoaded());
    EXPECT_EQ(preview.home().upcoming.size(), 10u);
    EXPECT_EQ(preview.clubs().size(), 4u);
    // This ride is in no home list, so finding it shows that event() searches the clubs too.
    ASSERT_TRUE(preview.event("kk-sun"));
    // A sign-up changes the lists only.
    EXPECT_FALSE(preview.toggleGoing("tina-wed"));
    EXPECT_TRUE(preview.event("tina-wed")->isGoing);
    // Nothing may be left waiting on the scheduler either.
    EXPECT_EQ(scheduler->pendingCount(), 0u);
}

// The store is static, so it outlives this test, and whoever calls first in the process sets its
// scheduler. No check here depends on a date. The second call passes a different scheduler and
// must still return the same object.
TEST(DeskSocialSample, TheComingSoonPreviewIsOneStoreLoadedOnFirstUse)
{
    testApplication();
    auto scheduler = std::make_shared<ManualScheduler>(tuesdayAtSeven);
    DeskSocial& first = DeskSocial::comingSoonPreview(scheduler);
    EXPECT_TRUE(first.isPreview());
    EXPECT_TRUE(first.hasLoaded());
    EXPECT_EQ(first.clubs().size(), 4u);
    EXPECT_EQ(&DeskSocial::comingSoonPreview(std::make_shared<ManualScheduler>()), &first);
}

} // namespace
} // namespace tarvik
