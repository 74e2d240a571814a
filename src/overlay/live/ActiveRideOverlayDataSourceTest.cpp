/*
 * Runs the overlay source against a real controller from the shared fixture, whose helpers start a
 * ride and pedal it for some seconds at a given power. Each test polls the source at chosen
 * moments and compares the snapshot with the controller or with an earlier poll. The records get
 * the closest look: they must be shared with the engine, yet an older snapshot must not grow.
 */
#include "overlay/live/ActiveRideOverlayDataSource.h"

#include "ride/controller/testing/ActiveRideControllerFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace tarvik {
namespace {

using OverlaySource = testing::ControllerTest;

TEST_F(OverlaySource, NothingWhileNoRideIsActive)
{
    auto& idle = make();
    ActiveRideOverlayDataSource source(idle, nullptr);
    EXPECT_FALSE(source.overlaySnapshot());
}

TEST_F(OverlaySource, AnErgRideGivesItsReadingsAndTarget)
{
    auto& ride = started(testing::steadyWorkout(600, 0.75));
    pedal(5, 180);
    // Without zones the source leaves them unset and the builder uses its default set.
    ActiveRideOverlayDataSource source(ride, nullptr);
    const auto snapshot = source.overlaySnapshot();
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->name, ride.workout()->name);
    EXPECT_EQ(snapshot->power, 180);
    EXPECT_EQ(snapshot->target, 150);
    // A target of 150 W at 75 % means the fixture's ride has an FTP of 200.
    EXPECT_EQ(snapshot->targetPercent, 75);
    EXPECT_EQ(snapshot->cadence, 90);
    EXPECT_EQ(snapshot->total, 600);
    EXPECT_EQ(snapshot->profile.size(), 1u);
    EXPECT_FALSE(snapshot->recordList().empty());
    EXPECT_EQ(snapshot->statusTitle(), "Riding at 180 W");
}

TEST_F(OverlaySource, PollsWithinOneSecondShareTheRecords)
{
    auto& ride = started();
    pedal(3);
    ActiveRideOverlayDataSource source(ride, nullptr);
    const auto first = source.overlaySnapshot();
    const auto again = source.overlaySnapshot();
    ASSERT_TRUE(first && again);
    EXPECT_EQ(first->records, again->records) << "the same records, not a copy";
    EXPECT_TRUE(*first == *again);
    // One more second adds a row, so the records must now differ in content and length from the
    // first poll.
    pedal(1);
    const auto later = source.overlaySnapshot();
    EXPECT_NE(later->records, first->records);
    EXPECT_GT(later->recordList().size(), first->recordList().size());
}

TEST_F(OverlaySource, ANewSecondOfALongRideReadsTheEnginesRowsWithoutACopy)
{
    auto& ride = started(testing::steadyWorkout(1200, 0.75));
    pedal(600);
    ActiveRideOverlayDataSource source(ride, nullptr);
    const auto before = source.overlaySnapshot();
    ASSERT_TRUE(before);
    // A true copy of the rows, needed as a reference because the earlier snapshot only looks into
    // storage the engine goes on using.
    const std::vector<RideRecord> taken(before->recordList().begin(), before->recordList().end());
    pedal(3, 240);
    const auto after = source.overlaySnapshot();
    ASSERT_TRUE(after);
    const auto& engineRows = ride.engine()->records();
    // The snapshot reads the engine's own rows, all of them, shared with the earlier snapshot.
    EXPECT_EQ(after->recordList().data(), engineRows.data());
    EXPECT_EQ(after->recordList().size(), engineRows.size());
    // Sharing the storage is not the same as being equal: the two snapshots see different numbers
    // of rows in it.
    EXPECT_TRUE(after->records.sharesWith(before->records));
    EXPECT_EQ(after->recordList().size(), taken.size() + 3);
    // The power is a three-second mean, so exactly three seconds at 240 W push out all the older
    // values.
    EXPECT_EQ(after->power, 240) << "the new seconds show";
    EXPECT_FALSE(*after == *before);
    // The earlier snapshot still shows the ride as it stood when it was taken.
    EXPECT_TRUE(std::equal(taken.begin(), taken.end(), before->recordList().begin(), before->recordList().end()));
}

TEST_F(OverlaySource, APauseAndADroppedTrainerShow)
{
    auto& ride = started();
    pedal(3);
    ActiveRideOverlayDataSource source(ride, nullptr);
    // The pause and the drop are each followed by running the scheduler's due work before the
    // source is polled.
    ride.pause();
    scheduler.runDue();
    EXPECT_TRUE(source.overlaySnapshot()->paused);
    EXPECT_EQ(source.overlaySnapshot()->statusTitle(), "Ride paused");
    ride.resume();
    trainer->drop();
    scheduler.runDue();
    const auto dropped = source.overlaySnapshot();
    ASSERT_TRUE(dropped);
    EXPECT_TRUE(dropped->disconnected);
    // The engine has rows from the three seconds pedalled, but a dropped trainer must not show a
    // mean of old power.
    EXPECT_FALSE(dropped->power);
    EXPECT_FALSE(dropped->cadence);
    EXPECT_EQ(dropped->statusTitle(), "Trainer disconnected");
}

} // namespace
} // namespace tarvik
