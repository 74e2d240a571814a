#include "overlay/live/ActiveRideOverlayDataSource.h"

#include "ride/controller/testing/ActiveRideControllerFixture.h"

#include <gtest/gtest.h>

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
    ActiveRideOverlayDataSource source(ride, nullptr);
    const auto snapshot = source.overlaySnapshot();
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->name, ride.workout()->name);
    EXPECT_EQ(snapshot->power, 180);
    EXPECT_EQ(snapshot->target, 150);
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
    pedal(1);
    const auto later = source.overlaySnapshot();
    EXPECT_NE(later->records, first->records);
    EXPECT_GT(later->recordList().size(), first->recordList().size());
}

TEST_F(OverlaySource, APauseAndADroppedTrainerShow)
{
    auto& ride = started();
    pedal(3);
    ActiveRideOverlayDataSource source(ride, nullptr);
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
    EXPECT_FALSE(dropped->power);
    EXPECT_FALSE(dropped->cadence);
    EXPECT_EQ(dropped->statusTitle(), "Trainer disconnected");
}

} // namespace
} // namespace tarvik
