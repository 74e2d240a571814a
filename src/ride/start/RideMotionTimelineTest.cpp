/*
 * Feeds made-up clock readings to the frame limiter, so its rate, pause and clock-reset rules are
 * checked without a display or real waiting.
 */
#include "ride/start/RideMotionTimeline.h"
#include "ride/start/testing/RideMotionTimelineInternals.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(RideMotionTimeline, ADisplayAt60HzIsDrawnAt30FramesASecond)
{
    RideMotionTimeline timeline;
    EXPECT_DOUBLE_EQ(timeline.minimumInterval(), 1.0 / 30);
    int frames = 0;
    // Neighbouring readings lie 0.0167 s apart, under the 0.0323 s threshold (1/30 less the
    // jitter), so every second one is drawn.
    for (int i = 0; i < 120; ++i)
        frames += timeline.frame(1000 + i / 60.0 + 1e-6, false) ? 1 : 0;
    EXPECT_EQ(frames, 60);
    ASSERT_TRUE(RideMotionTimelineInternals::lastFrame(timeline));
}

TEST(RideMotionTimeline, APausedTimelineDeliversNoFramesAndResumesAtItsRate)
{
    RideMotionTimeline timeline;
    EXPECT_TRUE(timeline.frame(10, false));
    EXPECT_FALSE(timeline.frame(11, true));
    EXPECT_FALSE(timeline.frame(12, true));
    EXPECT_TRUE(timeline.frame(13, false));
    // The 0.02 s since 13 falls short of the threshold; 0.04 s passes it.
    EXPECT_FALSE(timeline.frame(13 + 0.02, false));
    EXPECT_TRUE(timeline.frame(13 + 0.04, false));
    // A clock set back does not freeze the view.
    EXPECT_TRUE(timeline.frame(5, false));
}

} // namespace
} // namespace tarvik
