// Hosting a club's last ride again: the date the repeat gets, and what the store hosts.

#include "events/store/DeskSocial.h"

#include "testing/ManualScheduler.h"
#include "training/ZWOCodec.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// Monday 13 November 2023, noon UTC.
const Date mondayNoon = Date::fromUnix(1'699'876'800);
// In seconds, as addingSeconds takes them.
constexpr double day = 86'400;

// A past race of 75 minutes on the given date. The tests below look for these values in the hosted
// event, so a change here has to be made there too.
DeskClubRide rideAt(Date date)
{
    DeskClubRide ride;
    ride.id = "r1";
    ride.title = "Tuesday Tempo";
    ride.kind = DeskEvent::Kind::race;
    ride.date = date;
    ride.minutes = 75;
    ride.routeID = "harbour-loop";
    ride.signedUp = 6;
    return ride;
}

// Walks the weeks from the ride's own date until one is later than now. The ride of a week ago
// reaches exactly now after one week, which does not count, and so lands on the second. The one of
// ten weeks and an hour ago is still an hour short after ten weeks and passes at the eleventh, 7
// days less an hour from now.
TEST(DeskSocialRepeat, TheRepeatFallsOnTheFirstWeeklyTimeAfterNow)
{
    const Calendar utc = Calendar::fixed(0);
    struct Case {
        const char* name;
        Date ride;
        Date expected;
    };
    const Case cases[] = {
        {"last Tuesday 18:00 gives tomorrow 18:00", mondayNoon.addingSeconds(-6 * day + 6 * 3600),
         mondayNoon.addingSeconds(day + 6 * 3600)},
        {"a ride still ahead keeps its own date", mondayNoon.addingSeconds(day + 6 * 3600), mondayNoon.addingSeconds(day + 6 * 3600)},
        {"exactly a week ago is not after now: a week on", mondayNoon.addingSeconds(-7 * day), mondayNoon.addingSeconds(7 * day)},
        {"ten weeks and an hour ago gives six days and 23 hours on", mondayNoon.addingSeconds(-70 * day - 3600),
         mondayNoon.addingSeconds(7 * day - 3600)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeskSocial::nextRepeatDate(rideAt(c.ride), mondayNoon, utc), c.expected) << c.name;
}

// Runs the store in preview, where host inserts the event at once under a plain id and sends
// nothing, so the tests can look at the lists straight after the call. One club has two past rides
// with the newest first, the other has none.
class DeskSocialRepeatTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        store.setPreview(clock);
        DeskClubOverview ridden;
        ridden.club.id = "tempo";
        ridden.club.name = "Tempo Tuesdays";
        ridden.club.role = DeskClubRole::owner;
        // The order matters, since repeatLast takes the front entry without comparing dates.
        ridden.recent = {rideAt(mondayNoon.addingSeconds(-6 * day + 6 * 3600)), rideAt(mondayNoon.addingSeconds(-13 * day))};
        ridden.recent[1].title = "An older ride";
        DeskClubOverview fresh;
        fresh.club.id = "new";
        fresh.club.role = DeskClubRole::owner;
        store.fill({}, {ridden, fresh});
    }
    std::shared_ptr<ManualScheduler> clock = std::make_shared<ManualScheduler>(mondayNoon);
    DeskSocial store;
};

// The expected start uses the system calendar, as repeatLast does, and not a fixed one: across a
// clock change the two could differ by an hour.
TEST_F(DeskSocialRepeatTest, TheNewestPastRideIsHostedForTheClubWeeklyFromItsNextTime)
{
    store.repeatLast("tempo", mondayNoon);
    const DeskClubOverview* club = store.overview("tempo");
    ASSERT_NE(club, nullptr);
    ASSERT_EQ(club->upcoming.size(), 1u);
    const DeskEvent& hosted = club->upcoming.front();
    EXPECT_EQ(hosted.title, "Tuesday Tempo");
    EXPECT_EQ(hosted.kind, DeskEvent::Kind::race);
    EXPECT_EQ(hosted.startsAt, DeskSocial::nextRepeatDate(club->recent.front(), mondayNoon, Calendar::systemLocal(2)));
    EXPECT_GT(hosted.startsAt, mondayNoon);
    EXPECT_EQ(hosted.minutes, 75);
    EXPECT_EQ(hosted.routeID, "harbour-loop");
    EXPECT_EQ(hosted.host, DeskEvent::Host::club("tempo"));
    EXPECT_EQ(hosted.repeats, (DeskRepeat {1, DeskRepeat::Unit::week}));
    EXPECT_TRUE(hosted.keepTogether);
    // The past ride had 6 riders signed up, but repeatLast sets no limit, so the new one has none.
    EXPECT_FALSE(hosted.spots.has_value());
    EXPECT_TRUE(hosted.isGoing);
}

TEST_F(DeskSocialRepeatTest, AWorkoutTogetherRidesItsWorkoutAgainAndOneWithoutItIsNotHosted)
{
    Workout tempo;
    tempo.name = "Tempo 3x8";
    tempo.blocks = {WorkoutBlock::steady(600, 0.6), WorkoutBlock::repeated(3, {WorkoutBlock::steady(480, 0.85), WorkoutBlock::steady(120, 0.55)})};
    // A copy, so the ride can be changed freely; the store sees nothing of it until restore puts
    // it back.
    DeskClubOverview club = *store.overview("tempo");
    club.recent.front().kind = DeskEvent::Kind::workoutTogether;
    club.recent.front().workoutZWO = ZWOCodec::encode(tempo);
    store.restore(club);
    store.repeatLast("tempo", mondayNoon);
    ASSERT_EQ(store.overview("tempo")->upcoming.size(), 1u);
    const DeskEvent& hosted = store.overview("tempo")->upcoming.front();
    EXPECT_EQ(hosted.kind, DeskEvent::Kind::workoutTogether);
    ASSERT_TRUE(hosted.workoutZWO.has_value());
    // Both sides are parsed before they are compared, so the workouts have to match block by block
    // while their texts may differ.
    EXPECT_EQ(ZWOCodec::parse(*hosted.workoutZWO).blocks, ZWOCodec::parse(*club.recent.front().workoutZWO).blocks);

    store.remove(hosted.id);
    // The parse fails, the draft is left without a workout, no request can be made from it, and
    // host returns before it inserts anything.
    club.recent.front().workoutZWO = "not a workout";
    store.restore(club);
    store.repeatLast("tempo", mondayNoon);
    EXPECT_TRUE(store.overview("tempo")->upcoming.empty());
}

TEST_F(DeskSocialRepeatTest, AClubWithoutPastRidesOrOneTheListsLackHostsNothing)
{
    store.repeatLast("new", mondayNoon);
    store.repeatLast("gone", mondayNoon);
    EXPECT_TRUE(store.overview("new")->upcoming.empty());
    EXPECT_TRUE(store.home().upcoming.empty());
}

} // namespace
} // namespace tarvik
