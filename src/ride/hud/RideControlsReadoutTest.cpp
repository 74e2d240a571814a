/*
 * Checks the texts, flags and positions shown around the live ride: the level in its three modes,
 * the buttons, the pause card, the card row, and the notice and status words. Each test sets only
 * the state fields it needs and leaves the others at their defaults, so a changed default in
 * `RideState` can alter what a test covers.
 */
#include "ride/hud/RideControlsReadout.h"
#include "ride/hud/RideHUDNotice.h"
#include "ride/hud/RideStatusWords.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// Switches ERG off explicitly, so the gear is shown whatever the target.
RideState gearState(int gear)
{
    RideState s;
    s.ergEnabled = false;
    s.gear = gear;
    return s;
}

TEST(RideControlsReadout, GearMode)
{
    RideControlsReadout r(gearState(1));
    EXPECT_EQ(r.level, "G1");
    EXPECT_EQ(r.levelAccessibility, "Gear 1 of 24");
    EXPECT_EQ(r.levelHelp, "Virtual gear \u2014 + and \u2212 shift");
    EXPECT_TRUE(r.levelRolls);
    EXPECT_EQ(RideControlsReadout(gearState(24)).levelAccessibility, "Gear 24 of 24");
    EXPECT_EQ(r.ergHelp, "Resume ERG at the workout target");
    RideState ergNoTarget = gearState(12);
    // ERG is on but no target is set: the level still shows the gear, while the ERG help follows
    // the switch alone.
    ergNoTarget.ergEnabled = true;
    RideControlsReadout e(ergNoTarget);
    EXPECT_EQ(e.level, "G12");
    EXPECT_EQ(e.minus, "Easier gear");
    EXPECT_EQ(e.plus, "Harder gear");
    EXPECT_EQ(e.ergHelp, "Turn off ERG and ride on your gears");
}

TEST(RideControlsReadout, IntensityAndPowerTargetModes)
{
    struct Case {
        double bias;
        const char* level;
    };
    // 112.5 and 87.5 are exact in binary, so these cases truly test the rounding of halves, up to
    // 113 and 88. The percentage is reached only if `ergEnabled` is on by default.
    for (const Case c : {Case {1.125, "113%"}, Case {0.875, "88%"}, Case {1.0, "100%"}}) {
        RideState s;
        s.targetWatts = 200;
        s.intensityBias = c.bias;
        RideControlsReadout r(s);
        EXPECT_EQ(r.level, c.level);
        EXPECT_FALSE(r.levelRolls);
        EXPECT_EQ(r.levelHelp, std::nullopt);
        EXPECT_EQ(r.levelValue, 200);
        EXPECT_EQ(r.minus, "Decrease intensity");
    }
    RideState s;
    s.targetWatts = 200;
    s.intensityBias = 1.125;
    EXPECT_EQ(RideControlsReadout(s).levelAccessibility, "Workout intensity, 113 percent");
    s.targetWatts = 250;
    // Setting a base for the power target changes the mode: the level is now the 250 W target, not
    // the base of 240 or the intensity.
    s.powerTargetBaseWatts = 240;
    RideControlsReadout p(s);
    EXPECT_EQ(p.level, "250 W");
    EXPECT_EQ(p.levelAccessibility, "Power target, 250 watts");
    EXPECT_EQ(p.levelHelp, "Power target \u2014 + and \u2212 move it 5 W");
    EXPECT_TRUE(p.levelRolls);
}

TEST(RideControlsReadout, ButtonsFollowTheTrainerAndThePause)
{
    RideState s;
    s.controlsTrainer = false;
    s.hasTargets = true;
    RideControlsReadout off(s);
    // Targets alone are not enough; both controls need a trainer that is being controlled.
    EXPECT_FALSE(off.showsErg || off.showsShifter);
    s.controlsTrainer = true;
    s.hasTargets = false;
    RideControlsReadout shifter(s);
    EXPECT_TRUE(shifter.showsShifter);
    EXPECT_FALSE(shifter.showsErg);
    EXPECT_EQ(shifter.pause, "Pause");
    EXPECT_EQ(shifter.pauseHelp, "Pause (space)");
    s.isPaused = true;
    EXPECT_EQ(RideControlsReadout(s).pause, "Resume");
    EXPECT_EQ(RideControlsReadout(s).pauseHelp, "Resume (space)");
}

TEST(RidePauseReadout, OnlyWhilePausedWithTheTrainer)
{
    RideState s;
    EXPECT_EQ(RidePauseReadout::of(s, false, false), std::nullopt);
    s.isPaused = true;
    // A dropped trainer suppresses the pause card even though the ride is paused.
    EXPECT_EQ(RidePauseReadout::of(s, true, false), std::nullopt);
    EXPECT_EQ(RidePauseReadout::of(s, false, false), (RidePauseReadout {"PAUSED", "Press space to resume"}));
    EXPECT_EQ(RidePauseReadout::of(s, false, true), (RidePauseReadout {"PAUSED", "Tap play to resume"}));
    s.isAutoPaused = true;
    // An automatic pause takes precedence over the touch hint, since pedalling resumes the ride.
    EXPECT_EQ(RidePauseReadout::of(s, false, true), (RidePauseReadout {"AUTO-PAUSED", "Pedal to carry on"}));
}

TEST(RideCardRowPlacement, KeepsClearOfTheColumn)
{
    struct Case {
        double w;
        bool nearby;
        RideCardRowPlacement p;
    };
    // With the column, 1400 leaves a limit of 1056 and the centred wide row ends at 1010, so it
    // stays. At 900 the limit is 556: wide cannot fit, and the narrow row moves from 300 to 256.
    // At 600 the limit is 256, where nothing fits, so the row is centred at 150.
    for (const Case c : {Case {1400, true, {390, 620, true}}, Case {1200, true, {236, 620, true}},
                         Case {900, true, {256, 300, false}}, Case {600, true, {150, 300, false}},
                         Case {1000, false, {190, 620, true}}, Case {500, false, {100, 300, false}}})
        EXPECT_EQ(RideCardRowPlacement::of(c.w, c.nearby), c.p) << c.w << " " << c.nearby;
}

TEST(RideHUDNotice, Messages)
{
    EXPECT_EQ((RideHUDNotice {RideHUDNotice::Kind::climbTop, ""}.message()), std::nullopt);
    EXPECT_EQ((RideHUDNotice {RideHUDNotice::Kind::error, ""}.message()), "");
    EXPECT_EQ((RideHUDNotice {RideHUDNotice::Kind::trainerDropped, ""}.message()), "Trainer disconnected. Ride paused.");
    // When the trainer has dropped and the ride is paused, the trainer's message wins.
    EXPECT_EQ(RideStatusWords::text(true, true), "Trainer disconnected");
    EXPECT_EQ(RideStatusWords::text(false, true), "Ride paused");
    EXPECT_EQ(RideStatusWords::text(false, false), "Ride in progress");
}

} // namespace
} // namespace tarvik
