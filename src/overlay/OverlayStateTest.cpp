#include "overlay/OverlayState.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

RideOverlaySnapshot riding(bool paused = false)
{
    RideOverlaySnapshot s;
    s.name = "Sweet spot";
    s.paused = paused;
    return s;
}

TEST(OverlayState, TheFirstSnapshotRedrawsButAnnouncesNothing)
{
    OverlayState state;
    EXPECT_FALSE(state.changes(std::nullopt, Date(0)));
    EXPECT_TRUE(state.changes(riding(), Date(0)));
    state.update(riding(), Date(0));
    EXPECT_FALSE(state.announcement);
    EXPECT_FALSE(state.changes(riding(), Date(1)));
}

TEST(OverlayState, APauseIsAnnouncedForFiveSeconds)
{
    OverlayState state;
    state.update(riding(), Date(0));
    ASSERT_TRUE(state.changes(riding(true), Date(10)));
    state.update(riding(true), Date(10));
    EXPECT_EQ(state.announcement, "Ride paused");
    EXPECT_FALSE(state.changes(riding(true), Date(14.75)));
    ASSERT_TRUE(state.changes(riding(true), Date(15)));
    state.update(riding(true), Date(15));
    EXPECT_FALSE(state.announcement);
    EXPECT_FALSE(state.changes(riding(true), Date(15.25)));
}

TEST(OverlayState, ASecondChangeReplacesTheTextAndRestartsTheTime)
{
    OverlayState state;
    state.update(riding(), Date(0));
    state.update(riding(true), Date(10));
    state.update(riding(false), Date(13));
    EXPECT_EQ(state.announcement, "Ride in progress");
    EXPECT_EQ(state.announcementUntil, Date(18));
}

TEST(OverlayState, TheEndOfARideClearsTheAnnouncementAtOnce)
{
    OverlayState state;
    state.update(riding(), Date(0));
    state.update(riding(true), Date(10));
    ASSERT_TRUE(state.changes(std::nullopt, Date(11)));
    state.update(std::nullopt, Date(11));
    EXPECT_FALSE(state.snapshot);
    EXPECT_FALSE(state.announcement);
}

} // namespace
} // namespace tarvik
