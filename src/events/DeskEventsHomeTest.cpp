// The events page's sections, chips and day groups, the join states and the page's texts.

#include "events/DeskEventFormat.h"
#include "events/DeskEventsHome.h"
#include "events/DeskTextLocale.h"
#include "events/DeskHostDraft.h"
#include "events/DeskJoin.h"
#include "events/testing/DeskTextLocaleInternals.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// A local wall-clock time in November 2023, to match the local calendar that the tests pass in.
Date at(int day, int hour, int minute = 0)
{
    return Date::fromUnix(static_cast<double>(QDateTime(QDate(2023, 11, day), QTime(hour, minute)).toSecsSinceEpoch()));
}

// The default host counts as the service itself, which is why events made without a host show up
// among the featured ones.
DeskEvent event(std::string id, bool going, DeskEvent::Host host = {}, Date start = at(14, 18))
{
    DeskEvent e;
    e.id = std::move(id);
    e.isGoing = going;
    e.host = std::move(host);
    e.startsAt = start;
    e.minutes = 45;
    return e;
}

// The event texts in US English while a test runs.
struct EnglishTexts {
    // Sets the override for as long as the object lives. It has to be a named local: a temporary
    // would end, and drop the override, within its own statement.
    EnglishTexts() { DeskTextLocaleInternals::overrideLocale(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~EnglishTexts() { DeskTextLocaleInternals::overrideLocale(std::nullopt); }
};

std::vector<std::string> ids(const std::vector<DeskEvent>& events)
{
    std::vector<std::string> out;
    for (const auto& e : events)
        out.push_back(e.id);
    return out;
}

TEST(DeskEventsHome, SectionsTakeTheFirstOfEachKindInOrderAndTheRidersOwnAndUpcomingTakeAll)
{
    const auto mine = DeskEvent::Host::club("c1");
    const auto other = DeskEvent::Host::club("c9");
    const auto rider = DeskEvent::Host::rider("Lena", "L");
    // The ids tell the role: g for rides the rider goes to, c for rides of the rider's club not
    // joined, o for another club, t for the service and r for a rider as host. The g rides differ
    // in host: g1 and g2 belong to the service, g3 to the club.
    const std::vector<DeskEvent> events {event("g1", true), event("g2", true, {}), event("g3", true, mine),
                                         event("c1", false, mine), event("c2", false, mine), event("c3", false, mine),
                                         event("c4", false, mine), event("c5", false, mine), event("o1", false, other),
                                         event("t1", false), event("r1", false, rider)};
    const auto home = DeskEventsHome(events, {"c1"});
    EXPECT_FALSE(home.special.has_value());
    EXPECT_EQ(ids(home.next), (std::vector<std::string> {"g1", "g2", "g3"})) << "a third ride signed up for is listed too";
    // g3 belongs to the club as well but is already joined, so it is missing here; c5 is the fifth
    // match and is cut off, and o1 comes from a club that is not in the set.
    ASSERT_EQ(home.forYou.size(), 4u);
    EXPECT_EQ(home.forYou[0].event.id, "c1");
    EXPECT_EQ(home.forYou[3].event.id, "c4");
    EXPECT_FALSE(home.forYou[0].reason.text().has_value());
    // The service's own, going or not, the first three.
    EXPECT_EQ(ids(home.featured), (std::vector<std::string> {"g1", "g2", "t1"}));
    // Nothing is filtered from this list, so r1, which fits no other section, is still found here.
    EXPECT_EQ(home.upcoming.size(), events.size());
    EXPECT_TRUE(DeskEventsHome(events, {}).forYou.empty());
}

TEST(DeskEventsHome, EmptyWhenSignedOutOrWithNothingButTheRidersOwnLists)
{
    // Made by the default constructor so that each section can be filled by hand and looked at on
    // its own.
    DeskEventsHome home;
    EXPECT_TRUE(home.isEmpty(false));
    // These two sections alone do not make the page count as filled.
    home.next = {event("g1", true)};
    home.forYou = {{event("c1", false), {}}};
    EXPECT_TRUE(home.isEmpty(false));
    home.special = event("s", false);
    EXPECT_FALSE(home.isEmpty(false));
    // Being signed out wins even with a special event present.
    EXPECT_TRUE(home.isEmpty(true));
    home.special.reset();
    home.featured = {event("t1", false)};
    EXPECT_FALSE(home.isEmpty(false));

    const auto chips = DeskEventsHome::filters();
    ASSERT_EQ(chips.size(), 4u);
    EXPECT_EQ(chips[0].title, "All");
    // No kind stands for no filter.
    EXPECT_FALSE(chips[0].kind.has_value());
    EXPECT_EQ(chips[3].title, "Races");
    EXPECT_EQ(chips[3].kind, std::optional(DeskEvent::Kind::race));
}

TEST(DeskEventsHome, DaysGroupByLocalDayAscendingAndKeepTheOrderWithinADay)
{
    // The events come in unsorted. "late" and "next" are an hour apart but on either side of
    // midnight, so they fall into different groups; "evening" stays before "morning" because the
    // order within a day is the given one and not the time.
    const auto groups = DeskEventsHome::days({event("late", false, {}, at(15, 23, 30)), event("next", false, {}, at(16, 0, 30)),
                                              event("evening", false, {}, at(14, 19)), event("morning", false, {}, at(14, 7))},
                                             Calendar::systemLocal(2));
    ASSERT_EQ(groups.size(), 3u);
    // The key of a group is local midnight and not the time of its first event.
    EXPECT_EQ(groups[0].day, at(14, 0));
    EXPECT_EQ(ids(groups[0].events), (std::vector<std::string> {"evening", "morning"}));
    EXPECT_EQ(ids(groups[1].events), (std::vector<std::string> {"late"}));
    EXPECT_EQ(ids(groups[2].events), (std::vector<std::string> {"next"}));
    EXPECT_TRUE(DeskEventsHome::days({}, Calendar::systemLocal(2)).empty());
}

TEST(DeskJoin, TheStateFollowsTheSignUpTheKindAndThePen)
{
    using S = DeskJoin::State;
    struct Case {
        const char* name;
        DeskEvent::Kind kind;
        bool going;
        double startsIn; // seconds from now
        std::optional<int> minutes;
        S state;
    };
    const Date now = at(14, 12);
    // The pen is shut 660 seconds before the start and open at 300. Without a sign-up, or for a
    // race, the state stays closed. Once under way the kind decides between rideIn and midWorkout.
    // A 45-minute ride is over 46 minutes after its start, and one without minutes is over as soon
    // as it has begun.
    for (const Case& c : {Case {"not signed up", DeskEvent::Kind::groupRide, false, 300, 45, S::closed},
                          Case {"race", DeskEvent::Kind::race, true, 300, 45, S::closed},
                          Case {"eleven minutes out", DeskEvent::Kind::groupRide, true, 660, 45, S::closed},
                          Case {"five minutes out", DeskEvent::Kind::workoutTogether, true, 300, 45, S::penOpen},
                          Case {"group ride under way", DeskEvent::Kind::groupRide, true, -600, 45, S::rideIn},
                          Case {"workout under way", DeskEvent::Kind::workoutTogether, true, -600, 45, S::midWorkout},
                          Case {"group ride past its end", DeskEvent::Kind::groupRide, true, -46 * 60, 45, S::over},
                          Case {"laps only", DeskEvent::Kind::groupRide, true, -60, std::nullopt, S::over}}) {
        DeskEvent e = event("e", c.going, {}, now.addingSeconds(c.startsIn));
        e.kind = c.kind;
        e.minutes = c.minutes;
        EXPECT_EQ(DeskJoin::state(e, now).value, c.state) << c.name;
    }
    EXPECT_EQ(DeskJoin::title({S::rideIn}), "Join the ride");
    EXPECT_EQ(DeskJoin::title({S::penOpen}), "Join the pen");
    // The helper's 45 minutes have run out an hour after the start.
    DeskEvent over = event("e", true, {}, now.addingSeconds(-3600));
    EXPECT_EQ(DeskJoin::line(over, now), std::optional<std::string>("This ride is over."));
    // A start one minute away gives no line to a rider who has not signed up.
    EXPECT_FALSE(DeskJoin::line(event("e", false, {}, now.addingSeconds(60)), now).has_value());
}

TEST(DeskEventFormat, LengthsCountsAndCountdowns)
{
    // Held for the whole test, since the override ends with this object.
    const EnglishTexts english;
    // Minutes are kept up to 119; from 120 on the length is split into hours, and a remainder of
    // zero is left out.
    for (const auto& [minutes, text] : {std::pair {45, "45 min"}, std::pair {119, "119 min"}, std::pair {120, "2 h"},
                                        std::pair {150, "2 h 30 min"}})
        EXPECT_EQ(DeskEventFormat::length(minutes), text);
    DeskEvent e = event("e", false);
    // The event still has its 45 minutes, but laps take precedence.
    e.laps = 3;
    EXPECT_EQ(DeskEventFormat::length(e), std::optional<std::string>("3 laps"));
    // Without a count or a limit there is nothing to say. With a limit, a missing count is shown
    // as 0.
    EXPECT_FALSE(DeskEventFormat::going(e).has_value());
    e.spots = 10;
    EXPECT_EQ(DeskEventFormat::going(e), std::optional<std::string>("0 of 10 going"));
    e.spots.reset();
    e.going = 4;
    EXPECT_EQ(DeskEventFormat::going(e), std::optional<std::string>("4 going"));

    const Date now = at(14, 12);
    // Below 86400 seconds a running clock is shown, and from there on the words for whole days.
    // Fractions are cut off, so 59.9 reads 0:00:59, and 0.5 has no whole second left and gives
    // nothing, like a start in the past.
    EXPECT_EQ(DeskEventFormat::countdown(now.addingSeconds(86399), now), std::optional<std::string>("23:59:59"));
    EXPECT_EQ(DeskEventFormat::countdown(now.addingSeconds(59.9), now), std::optional<std::string>("0:00:59"));
    EXPECT_EQ(DeskEventFormat::countdown(now.addingSeconds(86400), now), std::optional<std::string>("tomorrow"));
    EXPECT_EQ(DeskEventFormat::countdown(at(17, 9), now), std::optional<std::string>("in 3 days"));
    EXPECT_FALSE(DeskEventFormat::countdown(now.addingSeconds(0.5), now).has_value());
    EXPECT_FALSE(DeskEventFormat::countdown(now.addingSeconds(-1), now).has_value());
}

TEST(DeskEventFormat, WhoGoesAndWhetherThereIsRoom)
{
    const EnglishTexts english;
    DeskEvent e = event("e", true);
    e.going = 7;
    // First names are used, and the leading blank in " Bo" must not yield an empty one. Of 7
    // going, three are named, which leaves 4 more.
    e.riders = {{"u1", "Lena Voss", "LV", std::nullopt, std::nullopt}, {"u2", " Bo", "B", std::nullopt, std::nullopt}};
    EXPECT_EQ(DeskEventFormat::goingLine(e), "You, Lena, Bo and 4 more");
    e.going = 3;
    // With nobody left over, the names are joined as an English list, with a comma before "and"
    // from three names on.
    EXPECT_EQ(DeskEventFormat::goingLine(e), "You, Lena, and Bo");
    e.isGoing = false;
    e.going = 2;
    EXPECT_EQ(DeskEventFormat::goingLine(e), "Lena and Bo");
    e.riders.clear();
    // A count without any names falls back to the bare number.
    e.going = 3;
    EXPECT_EQ(DeskEventFormat::goingLine(e), "3 going");
    e.going = 0;
    EXPECT_EQ(DeskEventFormat::goingLine(e), "Nobody yet. Be the first.");
    // Going without being in the service's list: an empty entry first.
    e.isGoing = true;
    // The count says 0 but the rider is going, so the rider's own entry raises the total to 1.
    const auto [listed, total] = DeskEventFormat::riders(e);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].id, "me");
    EXPECT_EQ(total, 1);

    e.isGoing = false;
    e.spots = 10;
    e.going = 10;
    EXPECT_EQ(DeskEventFormat::signUpLine(e).toStdString(), "All 10 spots are taken.");
    // An unknown count is not taken as full, so the line turns to the opening of the pen. Just the
    // beginning is compared, because the time after it is formatted for the locale and zone.
    e.going.reset();
    EXPECT_TRUE(DeskEventFormat::signUpLine(e).startsWith(QStringLiteral("The pen opens at ")));
    // A limit of 0 is full from the outset, even without a count.
    e.spots = 0;
    EXPECT_EQ(DeskEventFormat::signUpLine(e).toStdString(), "All 0 spots are taken.");
    // Having a place comes before the question of whether there is room.
    e.isGoing = true;
    EXPECT_TRUE(DeskEventFormat::signUpLine(e).startsWith(QStringLiteral("You're in. The pen opens at ")));
}

TEST(DeskEventFormat, RepeatPhrases)
{
    const EnglishTexts english;
    // 14 and 21 November 2023 are both Tuesdays; the day of the month matters for the monthly
    // phrases.
    const Date tuesday = at(14, 18, 30);
    const Date the21st = at(21, 18, 30);
    // The last argument picks the short form: "Every Tue" against "on Tuesday". An interval of 1
    // is not written as a number.
    EXPECT_TRUE(DeskEventFormat::repeats({2, DeskRepeat::Unit::week}, tuesday, false).startsWith(QStringLiteral("Every 2 weeks on Tuesday at ")));
    EXPECT_TRUE(DeskEventFormat::repeats({1, DeskRepeat::Unit::week}, tuesday, true).startsWith(QStringLiteral("Every Tue ")));
    EXPECT_TRUE(DeskEventFormat::repeats({1, DeskRepeat::Unit::month}, the21st, true).startsWith(QStringLiteral("Monthly, 21st ")));
    // The 13th has to keep "th" although its last digit is 3.
    EXPECT_TRUE(DeskEventFormat::repeats({3, DeskRepeat::Unit::month}, at(13, 9), false).startsWith(QStringLiteral("Every 3 months on the 13th at ")));
}

TEST(DeskHostDraft, ANewRideStartsAtTheFirstSevenInTheEveningTwoHoursAhead)
{
    struct Case {
        Date now;
        Date start;
    };
    // The start has to be more than two hours away: at 16:59 the same evening still qualifies,
    // while at 17:00 sharp it moves to the next day.
    for (const Case& c : {Case {at(14, 12), at(14, 19)}, Case {at(14, 16, 59), at(14, 19)}, Case {at(14, 17), at(15, 19)},
                          Case {at(14, 22), at(15, 19)}}) {
        const DeskHostDraft draft = DeskHostDraft::newRide(c.now, Calendar::systemLocal(2));
        EXPECT_EQ(draft.start, c.start);
        EXPECT_EQ(draft.kind, DeskEvent::Kind::groupRide);
        EXPECT_EQ(draft.minutes, 60);
        EXPECT_TRUE(draft.everyone);
        EXPECT_FALSE(draft.clubID.has_value());
    }
    // Equal input still gives different ids, so two drafts made at the same moment can be told
    // apart.
    EXPECT_NE(DeskHostDraft::newRide(at(14, 12), Calendar::systemLocal(2)).id, DeskHostDraft::newRide(at(14, 12), Calendar::systemLocal(2)).id);
}

} // namespace
} // namespace tarvik
