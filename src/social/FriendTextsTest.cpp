// The texts made of people and their rides: avatar initials, ride stat cells, invite outcome
// sentences, and the examples of the privacy page.

#include "social/DeskFriendInitials.h"
#include "social/FriendInviteMessage.h"
#include "social/FriendRideStats.h"
#include "social/RideSocialPreferences.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tarvik {
namespace {

TEST(DeskFriendInitialsTest, FirstLettersOfTheFirstTwoWords)
{
    // Blanks around a name do not count, and tab, newline and no-break space part words just as a
    // space does. The capital of ß is SS, and both letters stay. In the last case the e and its
    // combining accent are kept together as one letter.
    const std::vector<std::pair<std::string, std::string>> cases {
        {"blue harbor riders", "BH"},
        {"solo", "S"},
        {"  solo  ", "S"},
        {"", ""},
        {" \t\n ", ""},
        {"élodie roux", "ÉR"},
        {"ana\tbo", "AB"},
        {"ana\nbo", "AB"},
        {"ana\u00a0bo", "AB"},
        {"ßtefan", "SS"},
        {"e\u0301va lind", "E\u0301L"},
    };
    for (const auto& [name, initials] : cases)
        EXPECT_EQ(deskFriendInitials(name), initials) << name;
}

TEST(FriendRideStatsTest, CellsInTheirOrderAndOnlyForFiguresShared)
{
    using Cell = FriendRideStats::Cell;
    FriendRide ride;
    ride.id = "r";
    // An id alone makes no cell.
    EXPECT_TRUE(FriendRideStats::of(ride).empty());
    // One hour (3600), two minutes (120) and 5 seconds, so 1:02:05.
    ride.movingTimeS = 3725;
    ride.distanceM = 12345;
    ride.avgPower = 205;
    ride.tss = 42.5;
    // The heart rate is not set yet, so there are four cells and no empty fifth one.
    EXPECT_EQ(FriendRideStats::of(ride), (std::vector<Cell> {{"1:02:05", "Time"}, {"12.3 km", "Distance"}, {"205 W", "Power"}, {"43", "TSS"}}));
    ride.avgHr = 142;
    EXPECT_EQ(FriendRideStats::of(ride).back(), (Cell {"142 bpm", "Heart rate"}));
    // Under an hour a ride reads in minutes and seconds.
    ride.movingTimeS = 532;
    EXPECT_EQ(FriendRideStats::of(ride).front().value, "8:52");
    // Under a minute the zero for the minutes stays.
    ride.movingTimeS = 59;
    EXPECT_EQ(FriendRideStats::of(ride).front().value, "0:59");
    ride.tss = std::numeric_limits<double>::quiet_NaN();
    // Time, distance and power are all set, which puts TSS at index 3.
    EXPECT_EQ(FriendRideStats::of(ride)[3].value, "0");
    ride.tss = -2.5;
    EXPECT_EQ(FriendRideStats::of(ride)[3].value, "-3") << "halves away from zero";
}

TEST(FriendInviteMessageTest, EachOutcomeHasItsSentence)
{
    EXPECT_EQ(friendInviteMessage(FriendInvite::Outcome::sent("Bo")), "Request sent to Bo. You’ll be friends once they accept.");
    EXPECT_EQ(friendInviteMessage(FriendInvite::Outcome::friends("Bo")), "You and Bo are now friends.");
    // A reason that looks like a pattern or markup must come out letter for letter.
    EXPECT_EQ(friendInviteMessage(FriendInvite::Outcome::failed("%@ <b>no</b>")), "%@ <b>no</b>");
    EXPECT_EQ(FriendInvite::shown("ABCD2345"), "ABCD-2345");
    EXPECT_EQ(FriendInvite::shown("ABC234"), "ABC234");
}

TEST(RideSocialPreviewTest, TheExamplesFollowEachFlag)
{
    // 2026-03-02 19:30:00 UTC.
    const Date lastRide = Date::fromUnix(1772479800);
    RideSocialPreferences p;
    // Starts from the defaults: status, course, last ride and time are shared; history, power and
    // heart rate are not.
    const Friend riding = p.previewFriend(true, lastRide);
    EXPECT_EQ(riding.status, Friend::Status::riding);
    // Stops the test here if either is empty, since both are dereferenced below.
    ASSERT_TRUE(riding.current && riding.lastRide);
    EXPECT_EQ(riding.current->course, RideSocialPreferences::previewCourse());
    EXPECT_EQ(riding.lastRide->startedAt, lastRide);
    EXPECT_FALSE(riding.sharesHistory);
    EXPECT_EQ(p.previewFriend(false, lastRide).status, Friend::Status::idle);
    EXPECT_FALSE(p.previewFriend(false, lastRide).current);

    // The flags are switched on one object and not reset, so each later check builds on the
    // changes before it.
    p.shareStatus = false;
    EXPECT_EQ(p.previewFriend(true, lastRide).status, Friend::Status::hidden);
    EXPECT_FALSE(p.previewFriend(true, lastRide).current) << "whatever the course flag says";
    p.shareTime = false;
    const Friend hiddenTime = p.previewFriend(false, lastRide);
    ASSERT_TRUE(hiddenTime.lastRide);
    // 19:30 is 70200 seconds into the day, and 1772479800 less 70200 is 1772409600.
    EXPECT_EQ(hiddenTime.lastRide->startedAt, Date::fromUnix(1772409600)) << "the start of the UTC day";
    EXPECT_EQ(hiddenTime.lastRide->timeHidden, true);
    p.shareLastRide = false;
    EXPECT_FALSE(p.previewFriend(false, lastRide).lastRide);

    // shareLastRide is off by now, yet the sample ride is still built, as previewRide() does not
    // look at that flag.
    FriendRide ride = p.previewRide(lastRide);
    EXPECT_EQ(ride.name, "Sweet spot intervals");
    EXPECT_EQ(ride.timeHidden, true);
    EXPECT_FALSE(ride.avgPower || ride.tss || ride.avgHr);
    p.sharePower = true;
    p.shareHr = true;
    // Turning the course off takes away both the name and the nested ride, checked below.
    p.shareCourse = false;
    ride = p.previewRide(lastRide);
    EXPECT_EQ(ride.avgPower, 205);
    EXPECT_EQ(ride.maxHr, 165);
    EXPECT_FALSE(ride.name || ride.ride);
}

} // namespace
} // namespace tarvik
