/*
 * Checks the overlay's state over time with hand-made dates, so no test waits for a clock. Most
 * steps ask `changes` first and then call `update`, the order in which the state is meant to be
 * driven. The last test covers `readingsOnly`, which needs no state.
 */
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
    // No ride before and none now is no change, even though the state has never been updated.
    EXPECT_FALSE(state.changes(std::nullopt, Date(0)));
    EXPECT_TRUE(state.changes(riding(), Date(0)));
    state.update(riding(), Date(0));
    // An announcement compares two snapshots, and the first one has no predecessor.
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
    // The text set at 10 runs until 15, so at 14.75 an equal snapshot still needs no redraw.
    EXPECT_FALSE(state.changes(riding(true), Date(14.75)));
    // The end counts as run out: the snapshot is unchanged, and only the expired text asks for the
    // redraw.
    ASSERT_TRUE(state.changes(riding(true), Date(15)));
    state.update(riding(true), Date(15));
    EXPECT_FALSE(state.announcement);
    // Once the text is cleared, its past end time no longer triggers anything.
    EXPECT_FALSE(state.changes(riding(true), Date(15.25)));
}

TEST(OverlayState, ASecondChangeReplacesTheTextAndRestartsTheTime)
{
    OverlayState state;
    state.update(riding(), Date(0));
    state.update(riding(true), Date(10));
    state.update(riding(false), Date(13));
    EXPECT_EQ(state.announcement, "Ride in progress");
    // 13 + 5, counted from the second change and not from the first text's end at 15.
    EXPECT_EQ(state.announcementUntil, Date(18));
}

TEST(OverlayState, TheEndOfARideClearsTheAnnouncementAtOnce)
{
    OverlayState state;
    state.update(riding(), Date(0));
    state.update(riding(true), Date(10));
    // At 11 the pause text still has four seconds to run, so it is the ended ride that clears it.
    ASSERT_TRUE(state.changes(std::nullopt, Date(11)));
    state.update(std::nullopt, Date(11));
    EXPECT_FALSE(state.snapshot);
    EXPECT_FALSE(state.announcement);
}

TEST(OverlayState, TellsAChangeOfTheLiveReadingsAloneFromAnyOther)
{
    struct Case {
        const char* name;
        void (*change)(RideOverlaySnapshot&);
        bool readingsOnly;
    };
    // A reading that changes together with anything else must give false, as must no change at
    // all.
    const Case cases[] = {
        {"nothing", [](RideOverlaySnapshot&) {}, false},
        {"power", [](RideOverlaySnapshot& s) { s.power = 230; }, true},
        {"power lost", [](RideOverlaySnapshot& s) { s.power.reset(); }, true},
        {"heart rate and cadence", [](RideOverlaySnapshot& s) { s.heartRate = 150; s.cadence = 88; }, true},
        {"the ride's second", [](RideOverlaySnapshot& s) { s.elapsed += 1; }, false},
        {"power and the ride's second", [](RideOverlaySnapshot& s) { s.power = 230; s.elapsed += 1; }, false},
        {"the target", [](RideOverlaySnapshot& s) { s.target = 250; }, false},
        {"a pause", [](RideOverlaySnapshot& s) { s.paused = true; }, false},
        {"a dropped trainer with its dashes", [](RideOverlaySnapshot& s) { s.disconnected = true; s.power.reset(); }, false},
    };
    RideOverlaySnapshot shown = riding();
    // The readings start out set, so that "power lost" is a real change, and to values that no
    // case sets again.
    shown.power = 212;
    shown.heartRate = 141;
    shown.cadence = 90;
    shown.target = 220;
    shown.elapsed = 430;
    for (const Case& c : cases) {
        // Each case starts from a fresh copy, so changes do not add up.
        RideOverlaySnapshot next = shown;
        c.change(next);
        EXPECT_EQ(OverlayState::readingsOnly(shown, next), c.readingsOnly) << c.name;
    }
}

} // namespace
} // namespace tarvik
