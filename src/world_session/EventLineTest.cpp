/*
 * Pins the grid geometry, the phase limits, the kinds of event that keep together and the late
 * joining spot, each by calling the static functions with fixed values.
 */
#include "world_session/EventLine.h"
#include "world_session/WorldMessage.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(EventLineTest, StartGridGeometry)
{
    EXPECT_DOUBLE_EQ(EventLine::heldDistance(0, false), 22.5);
    EXPECT_DOUBLE_EQ(EventLine::heldDistance(7, false), 20.0);
    // Slot 52 is in row 10: 22.5 - 25 puts it behind the line.
    EXPECT_DOUBLE_EQ(EventLine::heldDistance(52, false), -2.5);
    EXPECT_DOUBLE_EQ(EventLine::heldDistance(0, true), -2.5);
    EXPECT_DOUBLE_EQ(EventLine::heldDistance(5, true), -5.0);
    // Slot 7 shares the middle lane with slot 2. Slot -1 has remainder -1, hence (-1 - 2) x 0.8 =
    // -2.4 m.
    const std::pair<int64_t, double> lanes[] = {{0, -1.6}, {1, -0.8}, {2, 0}, {3, 0.8}, {4, 1.6}, {7, 0}, {-1, -2.4}};
    for (const auto& [slot, lane] : lanes)
        EXPECT_NEAR(EventLine::laneMeters(slot), lane, 1e-9) << slot;
}

TEST(EventLineTest, PhasesAroundTheStart)
{
    EXPECT_EQ(EventLine::phase(30.01), EventLine::Phase::warmUp);
    // Both limits belong to the later phase: 30 s is call-up and 0 s is started.
    EXPECT_EQ(EventLine::phase(30.0), EventLine::Phase::callUp);
    EXPECT_EQ(EventLine::phase(0.01), EventLine::Phase::callUp);
    EXPECT_EQ(EventLine::phase(0), EventLine::Phase::started);
}

TEST(EventLineTest, WhichEventsKeepTogether)
{
    WorldEventInfo e {"E", "group_ride", 0, 0, "alps", std::nullopt};
    EXPECT_TRUE(EventLine::keepsTogether(e));
    e.keepTogether = false;
    EXPECT_FALSE(EventLine::keepsTogether(e));
    e.kind = "workout_together";
    EXPECT_TRUE(EventLine::keepsTogether(e));
    e.kind = "race";
    // The flag counts for group rides alone, so a race ignores it.
    e.keepTogether = true;
    EXPECT_FALSE(EventLine::keepsTogether(e));
}

TEST(EventLineTest, LateRiderJoinsBehindTheMainGroup)
{
    EXPECT_EQ(EventLine::lateSpot({100, 110, 120, 500}), 90.0);
    EXPECT_EQ(EventLine::lateSpot({42}), 32.0);
    EXPECT_FALSE(EventLine::lateSpot({}));
}

} // namespace
} // namespace tarvik
