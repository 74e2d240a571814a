// What the club overview shows by the rider's role and the club's rides: which card leads, the
// featured rides meanwhile, the way into a coming ride, and a new club's first steps.

#include "events/DeskClubOverviewPage.h"
#include "events/DeskTextLocale.h"
#include "diagnostics/testing/AppLocaleInternals.h"
#include "events/testing/DeskTextLocaleInternals.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// 2023-11-14T12:00:00Z, a Tuesday.
const Date noon = Date::fromUnix(1'699'963'200);

// Builds a ride placed relative to noon, in seconds, so a negative value puts its start in the
// past. The length is 60 minutes, which decides what counts as over: a start of -86400 is long
// finished, while -600 is ten minutes into a ride still under way. The title equals the id, so
// texts built from the title can be checked against the id, and the kind stays the default group
// ride.
DeskEvent ride(const std::string& id, double startsIn, bool going = false)
{
    DeskEvent e;
    e.id = id;
    e.title = id;
    e.startsAt = noon.addingSeconds(startsIn);
    e.minutes = 60;
    e.isGoing = going;
    return e;
}

// A page that knows the rider's rides, with the rider on none of them. The calendar keeps its
// default, Calendar::fixed(0), and a repeat lands exactly seven days after the last ride. Tests
// that need another state change the returned context before using it.
DeskClubOverviewPage::Context at(Date now, std::vector<DeskEvent> featured = {})
{
    DeskClubOverviewPage::Context context;
    context.now = now;
    context.featured = std::move(featured);
    context.knowsRides = true;
    context.riding = [](const DeskEvent&) { return false; };
    context.repeatStart = [](const DeskClubRide& last) { return last.date.addingSeconds(7 * 86400); };
    return context;
}

// The member list holds the same two people whatever memberCount says: the rider as "me" with the
// given role, and Kai as owner. Tests can therefore set the counted size apart from the loaded
// members. The rides are split into coming and past at noon, so a page built from this should use
// noon as its clock too.
DeskClubOverview club(DeskClubRole role, std::vector<DeskEvent> events, int memberCount = 3)
{
    DeskClub c;
    c.id = "harbour";
    c.name = "Harbour Riders";
    c.role = role;
    c.memberCount = memberCount;
    return DeskClubOverview::of(c, {{"me", "Ana Berg", "AB", role, std::nullopt}, {"kai", "Kai Lind", "KL", DeskClubRole::owner, std::nullopt}},
                                events, noon);
}

TEST(DeskClubOverviewPage, TheLeadCardIsTheNextRideElseWhatTheRidersRoleCanDoAboutNone)
{
    using Lead = DeskClubOverviewPage::Lead;
    // Each row gives the role and the rides, then the lead card expected and whether featured
    // rides are shown beside it. Only the two leads for a club with nothing ahead, nothingPlanned
    // and lapsed, bring them in; gettingStarted shows none although no ride is planned either.
    const struct {
        const char* what;
        DeskClubRole role;
        std::vector<DeskEvent> events;
        Lead lead;
        bool meanwhile;
    } cases[] = {
        {"a ride ahead, for anyone", DeskClubRole::member, {ride("next", 3600), ride("later", 86400)}, Lead::next, false},
        {"a ride ahead, for an owner", DeskClubRole::owner, {ride("next", 3600)}, Lead::next, false},
        {"a member, nothing planned", DeskClubRole::member, {ride("last", -86400)}, Lead::nothingPlanned, true},
        {"a member of a club that never rode", DeskClubRole::member, {}, Lead::nothingPlanned, true},
        {"an admin whose club has ridden", DeskClubRole::admin, {ride("last", -2 * 86400)}, Lead::lapsed, true},
        {"an owner whose club never rode", DeskClubRole::owner, {}, Lead::gettingStarted, false},
    };
    for (const auto& c : cases) {
        // One featured ride, five hours ahead, is on offer in every case, so an empty meanwhile
        // list comes from the lead chosen and not from a lack of rides.
        const auto page = DeskClubOverviewPage::of(club(c.role, c.events), at(noon, {ride("featured", 5 * 3600)}));
        EXPECT_EQ(page.lead, c.lead) << c.what;
        EXPECT_EQ(page.next.has_value(), c.lead == Lead::next) << c.what;
        EXPECT_EQ(page.meanwhile.size(), c.meanwhile ? 1u : 0u) << c.what;
    }
    // The next ride leads; only those after it are listed.
    const auto page = DeskClubOverviewPage::of(club(DeskClubRole::member, {ride("later", 86400), ride("next", 3600)}), at(noon));
    // The later ride was passed first, so this also checks that the order comes from the start
    // times. The assertion ends the test before the optional is read empty.
    ASSERT_TRUE(page.next.has_value());
    EXPECT_EQ(page.next->id, "next");
    ASSERT_EQ(page.upcoming.size(), 1u);
    EXPECT_EQ(page.upcoming[0].id, "later");
}

// The next ride's details line counts riders as its list row does: against the limit where the
// ride has one.
TEST(DeskClubOverviewPage, TheNextRidesDetailsCountRidersAgainstItsLimit)
{
    // A limit with an unknown going count reads as none going, "0 of 10 going", whereas an unknown
    // count without a limit gives no text at all, marked here by a null count.
    const struct {
        const char* what;
        std::optional<int> going;
        std::optional<int> spots;
        const char* count;
    } cases[] = {
        {"a limit", 9, 10, "9 of 10 going"},
        {"a limit, none going yet", std::nullopt, 10, "0 of 10 going"},
        {"no limit", 9, std::nullopt, "9 going"},
        {"no count", std::nullopt, std::nullopt, nullptr},
    };
    for (const auto& c : cases) {
        DeskEvent next = ride("next", 3600);
        next.going = c.going;
        next.spots = c.spots;
        const auto page = DeskClubOverviewPage::of(club(DeskClubRole::member, {next}), at(noon));
        ASSERT_TRUE(page.next.has_value()) << c.what;
        const std::string& details = page.next->details;
        if (c.count) {
            // The count has to be the last part of the joined line, separator included.
            EXPECT_TRUE(details.ends_with(std::string(" · ") + c.count)) << c.what << ": " << details;
        } else {
            // With no count, the word must be missing from the whole line, not just from its end.
            EXPECT_EQ(details.find("going"), std::string::npos) << c.what << ": " << details;
        }
        EXPECT_EQ(page.next->going, c.count ? c.count : "") << c.what;
    }
}

TEST(DeskClubOverviewPage, AComingRideIsJoinedFromItsPenOrWhileAGroupRideIsUnderWay)
{
    // A start 120 seconds ahead falls within the time the pen is open, and one 3600 seconds ahead
    // does not. The start at -600 is ten minutes into a 60-minute group ride, so it can still be
    // joined. Being on some other ride takes away a way in that the same event would otherwise
    // offer, while being on this one turns it into the way back.
    const struct {
        const char* what;
        DeskEvent event;
        bool riding;
        bool underway;
        std::string join;
    } cases[] = {
        {"not going", ride("r", 120), false, false, ""},
        {"going, pen open", ride("r", 120, true), false, false, "Join the pen"},
        {"going, pen not open yet", ride("r", 3600, true), false, false, ""},
        {"going, started", ride("r", -600, true), false, false, "Join the ride"},
        {"going, on another ride", ride("r", 120, true), false, true, ""},
        {"riding it", ride("r", -600, true), true, true, "Back to the ride"},
    };
    for (const auto& c : cases) {
        auto context = at(noon);
        context.rideUnderway = c.underway;
        // The flag is copied into the lambda under its own name, so the callback answers for this
        // case whatever event it is asked about.
        context.riding = [riding = c.riding](const DeskEvent&) { return riding; };
        EXPECT_EQ(DeskClubOverviewPage::joinTitle(c.event, context), c.join) << c.what;
    }
    // A page that knows no rides offers no way in.
    auto blind = at(noon);
    // The same ride gave "Join the pen" above, so the empty title here comes from knowsRides
    // alone.
    blind.knowsRides = false;
    EXPECT_EQ(DeskClubOverviewPage::joinTitle(ride("r", 120, true), blind), "");
}

TEST(DeskClubOverviewPage, ALapsedClubOffersToRepeatItsLastRideAndANewOneItsFirstSteps)
{
    // The expected texts are American English, so the locale is fixed for the test and the
    // override is cleared at its end.
    DeskTextLocaleInternals::overrideLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    // The ride started two days before noon and lasted an hour, so it is past and the owner gets
    // the lapsed texts.
    const auto lapsed = DeskClubOverviewPage::of(club(DeskClubRole::owner, {ride("Saturday Loop", -2 * 86400)}), at(noon));
    EXPECT_EQ(lapsed.lapsedLine, "The last club ride was 2 days ago.");
    EXPECT_EQ(lapsed.repeatTitle, "Repeat Saturday Loop");
    EXPECT_FALSE(lapsed.repeatDate.empty());
    ASSERT_EQ(lapsed.recent.size(), 1u);
    EXPECT_EQ(lapsed.recent[0].id, "Saturday Loop");

    // Riders invited once the club counts more than its maker.
    for (const auto& [count, done] : {std::pair {1, "1 of 3 done"}, std::pair {2, "2 of 3 done"}}) {
        // With no rides the first step is done and the third is open in both rounds. Only the
        // member count moves the second: a count of 1 gives "1 of 3 done", a count of 2 gives "2
        // of 3 done".
        const auto fresh = DeskClubOverviewPage::of(club(DeskClubRole::owner, {}, count), at(noon));
        EXPECT_EQ(fresh.doneLine, done);
        ASSERT_EQ(fresh.steps.size(), 3u);
        EXPECT_TRUE(fresh.steps[0].done);
        EXPECT_EQ(fresh.steps[1].done, count > 1);
        EXPECT_FALSE(fresh.steps[2].done);
        EXPECT_EQ(fresh.templates.size(), 3u);
    }
    DeskTextLocaleInternals::overrideLocale(std::nullopt);
}

TEST(DeskClubOverviewPage, TheMembersCardCountsThoseNotShownAndTheAdminsHostTheNothingPlannedLine)
{
    DeskTextLocaleInternals::overrideLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    // The club counts 40 members but only two are loaded, neither of them riding. Both appear as
    // faces, and the rest are given as a number: 40 - 2 = 38.
    const auto page = DeskClubOverviewPage::of(club(DeskClubRole::member, {}, 40), at(noon));
    EXPECT_EQ(page.nothingLine, "When Kai host one, it shows up here.");
    EXPECT_EQ(page.faces.size(), 2u);
    EXPECT_EQ(page.more, 38);
    EXPECT_FALSE(page.alone);
    EXPECT_EQ(page.meInitials, "AB");
    // With the member list emptied there is no admin to name, so the line falls back to "an
    // admin". The count of 1 makes the rider alone in the club.
    DeskClubOverview nobody = club(DeskClubRole::member, {}, 1);
    nobody.members.clear();
    EXPECT_EQ(DeskClubOverviewPage::of(nobody, at(noon)).nothingLine, "When an admin hosts a ride, it shows up here.");
    EXPECT_TRUE(DeskClubOverviewPage::of(nobody, at(noon)).alone);
    DeskTextLocaleInternals::overrideLocale(std::nullopt);
}

// A past ride's day and the repeat's date read weekday, day and month in the display locale's
// order and words.
TEST(DeskClubOverviewPage, ARidesDayFollowsTheDisplayLocale)
{
    // Only the date matters to the text checked here: noon UTC on Tuesday, 14 November 2023.
    DeskClubRide past;
    past.id = "past";
    past.title = "Harbour Loop";
    past.date = noon;
    struct Case {
        const char* locale;
        const char* day;
    };
    // The locales differ in the order of day and month, in punctuation and in where the weekday
    // stands, so a fixed pattern with translated names would not pass.
    const Case cases[] = {
        {"en_US", "Tue, Nov 14"},
        {"en_GB", "Tue, 14 Nov"},
        {"de_DE", "Di., 14. Nov."},
        {"ja_JP", "11月14日(火)"},
        {"zh_CN", "11月14日周二"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        // The pin lives for one pass of the loop, so each case is formatted under its own locale.
        const AppLocaleInternals::Pin pin(QLocale(QString::fromLatin1(c.locale)));
        EXPECT_EQ(DeskClubOverviewPage::rideOf(past).when, c.day);
    }
}

} // namespace
} // namespace tarvik
