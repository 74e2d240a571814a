/*
 * Drives FECControl as its owner would and checks the pages it returns, the queue it leaves and
 * the lines it traces. Each operation may return a page to send, and transferCompleted or
 * transferFailed plays the trainer's answer; drain acknowledges until nothing is left, which gives
 * a test an idle control to start from. An empty result can mean a page is still in flight or that
 * nothing is wanted, so several tests check the queue as well. The clock moves only when a test
 * advances it, which makes traced round trips exact.
 */
#include "devices/ant/FECControl.h"

#include "testing/ManualScheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvik {
namespace {

using Result = FECPage::CommandStatus::Result;
using Pages = std::vector<ANTPage>;

// Must match the page enqueueMode builds. It encodes as coefficient 0, wind 0 + 127 = 127 and
// drafting 1 * 100 = 100.
const ANTPage windPage = FECPage::windResistance(0, 0, 1);

struct FECControlTest : testing::Test {
    ManualScheduler clock;
    std::vector<std::string> lines;
    // Declared after clock and lines because its trace uses both, and members are built in order
    // of declaration.
    FECControl control {ControlCommandTrace(ControlCommandTrace::Link::fec, clock, [this](const std::string& line) { lines.push_back(line); })};

    // Acknowledges pages until the control has nothing more to send; returns them in order.
    Pages drain(std::optional<ANTPage> first)
    {
        Pages sent;
        // The page passed in is already in flight, so each transferCompleted acknowledges the one
        // just recorded. An empty first page ends the loop without acknowledging anything.
        for (std::optional<ANTPage> page = first; page; page = control.transferCompleted())
            sent.push_back(*page);
        return sent;
    }
};

TEST_F(FECControlTest, NewerErgTargetReplacesTheWaitingOne)
{
    EXPECT_EQ(control.setErgTarget(150), FECPage::targetPower(150));
    // The 150 W page is in flight and cannot be replaced. 200 W waits behind it until 250 W takes
    // its place, so 200 W is never sent.
    EXPECT_EQ(control.setErgTarget(200), std::nullopt);
    EXPECT_EQ(control.setErgTarget(250), std::nullopt);
    EXPECT_EQ(control.queue, Pages {FECPage::targetPower(250)});
    EXPECT_EQ(control.transferCompleted(), FECPage::targetPower(250));
    EXPECT_EQ(control.transferCompleted(), std::nullopt);
}

TEST_F(FECControlTest, FirstGradeSendsWindThenTrackResistanceAndLaterGradesOnlyTrackResistance)
{
    EXPECT_EQ(control.setSimulation(0.05), windPage);
    // 0.05 is 5 %, which encodes as (5 + 200) * 100 = 20500 steps.
    EXPECT_EQ(control.queue, Pages {FECPage::trackResistance(0.05, 0)});
    // Only the waiting track resistance page is replaced. The wind page is in flight and windSent
    // keeps a second one out.
    EXPECT_EQ(control.setSimulation(0.02), std::nullopt);
    EXPECT_EQ(control.queue, Pages {FECPage::trackResistance(0.02, 0)});
    EXPECT_EQ(drain(control.transferCompleted()), Pages {FECPage::trackResistance(0.02, 0)});
    EXPECT_EQ(control.setSimulation(0.03), FECPage::trackResistance(0.03, 0));
}

TEST_F(FECControlTest, CapabilitiesWithoutSimulationTurnTheGradeIntoZeroWatts)
{
    control.setSimulation(0.05); // wind in flight, track resistance waiting
    // The last field is simulation; the first is the maximum resistance, left unknown here.
    const FECPage::Capabilities noSimulation {std::nullopt, true, true, false};
    EXPECT_EQ(control.received(noSimulation), std::nullopt); // wind page still in flight
    EXPECT_EQ(control.queue, Pages {FECPage::targetPower(0)});
    EXPECT_EQ(drain(control.transferCompleted()), Pages {FECPage::targetPower(0)});
    // Later grades too.
    EXPECT_EQ(control.setSimulation(0.08), FECPage::targetPower(0));
}

TEST_F(FECControlTest, CapabilitiesWithoutSimulationWithNothingInFlightAreSentAtOnce)
{
    drain(control.setSimulation(0.05));
    // The drain left the slot free, so the replacement page is returned directly instead of
    // waiting in the queue.
    EXPECT_EQ(control.received(FECPage::Capabilities {std::nullopt, true, true, false}), FECPage::targetPower(0));
}

TEST_F(FECControlTest, CapabilitiesThatChangeNothingSendNothing)
{
    drain(control.setSimulation(0.05));
    // Unknown capabilities already counted as simulating, so a page that confirms it changes
    // nothing.
    EXPECT_EQ(control.received(FECPage::Capabilities {std::nullopt, true, true, true}), std::nullopt);

    drain(control.pauseTraining());
    // Paused: a loss of simulation queues nothing now.
    EXPECT_EQ(control.received(FECPage::Capabilities {std::nullopt, true, true, false}), std::nullopt);
    // The loss is still stored, so a later resume would send the grade as zero watts.
    EXPECT_TRUE(control.queue.empty());
}

TEST_F(FECControlTest, ERGModeIgnoresCapabilities)
{
    drain(control.setErgTarget(200));
    // A power target is sent the same way with or without simulation, so there is nothing to
    // repeat.
    EXPECT_EQ(control.received(FECPage::Capabilities {std::nullopt, true, true, false}), std::nullopt);
    EXPECT_TRUE(control.queue.empty());
}

TEST_F(FECControlTest, EachPageIsSentAtMostThreeTimes)
{
    control.setErgTarget(200);
    // Waits behind the target to show that a dropped page hands the slot to the next one.
    control.configureRider(75, 10);
    EXPECT_EQ(control.transferFailed(), FECPage::targetPower(200));
    EXPECT_EQ(control.attempts, 2);
    EXPECT_EQ(control.transferFailed(), FECPage::targetPower(200));
    EXPECT_EQ(control.attempts, 3);
    EXPECT_EQ(control.transferFailed(), FECPage::userConfiguration(75, 10, 0.7));
    // The count starts again for each page, so the weights get three sends of their own.
    EXPECT_EQ(control.attempts, 1);
    // A line is written when an outcome arrives, not when a page is sent, so the weights now in
    // flight have none yet.
    EXPECT_EQ(lines, (std::vector<std::string> {
                         "fec target_power 200W failed attempt=1 0ms",
                         "fec target_power 200W failed attempt=2 0ms",
                         "fec target_power 200W failed attempt=3 dropped 0ms",
                     }));
    EXPECT_EQ(control.transferFailed(), FECPage::userConfiguration(75, 10, 0.7));
    EXPECT_EQ(control.transferFailed(), FECPage::userConfiguration(75, 10, 0.7));
    EXPECT_EQ(control.transferFailed(), std::nullopt);
    EXPECT_EQ(control.transferFailed(), std::nullopt); // nothing in flight
}

TEST_F(FECControlTest, AcknowledgementsAreTracedWithTheirRoundTrip)
{
    control.setErgTarget(200);
    // 0.125 s between send and acknowledgement is traced as 125 ms.
    clock.advance(0.125);
    control.transferCompleted();
    EXPECT_EQ(lines, std::vector<std::string> {"fec target_power 200W ack 125ms"});
}

TEST_F(FECControlTest, ConnectedReplaysWeightsCapabilitiesRequestAndMode)
{
    // Setting the fields directly leaves nothing in flight or queued, so the pages below come from
    // connected alone.
    control.rider = FECControl::Rider {75, 10};
    control.lastMode = FECControl::Mode::power(200);
    control.queue = {FECPage::basicResistance(10)}; // left over from before: dropped
    EXPECT_EQ(drain(control.connected()),
              (Pages {FECPage::userConfiguration(75, 10, 0.7), FECPage::capabilitiesRequest, FECPage::targetPower(200)}));
}

TEST_F(FECControlTest, ConnectedWhilePausedSendsZeroWattsAndAfterEndNoTarget)
{
    drain(control.setSimulation(0.05));
    drain(control.pauseTraining());
    // The grade is held back while paused. Since connected also cleared windSent, the wind page
    // would go out with the resume.
    EXPECT_EQ(drain(control.connected()), (Pages {FECPage::capabilitiesRequest, FECPage::targetPower(0)}));

    drain(control.end());
    EXPECT_FALSE(control.paused);
    // Ending cleared both mode and pause, and no rider was set, so only the request remains.
    EXPECT_EQ(drain(control.connected()), (Pages {FECPage::capabilitiesRequest}));
}

TEST_F(FECControlTest, ConnectedSendsTheWindPageAgain)
{
    drain(control.setSimulation(0.05));
    EXPECT_EQ(drain(control.connected()), (Pages {FECPage::capabilitiesRequest, windPage, FECPage::trackResistance(0.05, 0)}));
}

TEST_F(FECControlTest, PauseHoldsTargetsAndResumeSendsTheLastMode)
{
    drain(control.setErgTarget(200));
    EXPECT_EQ(drain(control.pauseTraining()), Pages {FECPage::targetPower(0)});
    // Held back but remembered, which is why resuming below sends 220 W and not the 200 W from
    // before the pause.
    EXPECT_EQ(control.setErgTarget(220), std::nullopt);
    EXPECT_TRUE(control.queue.empty());
    EXPECT_EQ(control.resumeTraining(), FECPage::targetPower(220));
    control.transferCompleted();
    EXPECT_EQ(control.resumeTraining(), std::nullopt); // not paused
}

TEST_F(FECControlTest, EndKeepsTheWeightsAndQueuesZeroBasicResistance)
{
    control.setSimulation(0.05); // wind in flight
    // Removes the waiting track resistance page, so the queue below holds only the power target
    // and the weights.
    control.setErgTarget(200);
    control.configureRider(75, 10);
    EXPECT_EQ(control.queue, (Pages {FECPage::targetPower(200), FECPage::userConfiguration(75, 10, 0.7)}));
    // Nothing is returned because the wind page is still in flight. Zero resistance waits at the
    // end, after the weights.
    EXPECT_EQ(control.end(), std::nullopt);
    EXPECT_EQ(control.queue, (Pages {FECPage::userConfiguration(75, 10, 0.7), FECPage::basicResistance(0)}));
    EXPECT_FALSE(control.lastMode);
}

TEST_F(FECControlTest, CommandStatusRefusalsAreTracedAndOnlyTrackResistanceFallsBack)
{
    drain(control.setSimulation(0.05));
    lines.clear(); // the wind page's acknowledgement
    const std::uint8_t track = FECPage::trackResistancePage;
    EXPECT_EQ(control.received(FECPage::CommandStatus {track, 1, Result::pass}), std::nullopt);
    EXPECT_EQ(control.received(FECPage::CommandStatus {track, 1, Result::pending}), std::nullopt);
    EXPECT_EQ(control.received(FECPage::CommandStatus {track, 1, std::nullopt}), std::nullopt);
    EXPECT_TRUE(lines.empty());

    // A refused target power is traced but has no fallback, and neither does a track resistance
    // that merely failed.
    EXPECT_EQ(control.received(FECPage::CommandStatus {FECPage::targetPowerPage, 2, Result::rejected}), std::nullopt);
    EXPECT_EQ(control.received(FECPage::CommandStatus {track, 3, Result::fail}), std::nullopt);
    // No capabilities were known, so the refusal stores a set without simulation and the grade
    // goes out as zero watts.
    EXPECT_EQ(control.received(FECPage::CommandStatus {track, 4, Result::notSupported}), FECPage::targetPower(0));
    EXPECT_EQ(control.capabilities, (FECPage::Capabilities {std::nullopt, true, true, false}));
    EXPECT_EQ(lines, (std::vector<std::string> {
                         "fec target_power status=rejected",
                         "fec track_resistance status=fail",
                         "fec track_resistance status=notSupported",
                     }));
}

TEST_F(FECControlTest, TrackResistanceNotSupportedClearsClaimedSimulation)
{
    drain(control.setSimulation(0.05));
    control.received(FECPage::Capabilities {2000, true, true, true});
    // 51 is the track resistance page. The refusal outweighs the claim made just before, while the
    // maximum of 2000 is kept.
    EXPECT_EQ(control.received(FECPage::CommandStatus {51, 1, Result::notSupported}), FECPage::targetPower(0));
    EXPECT_EQ(control.capabilities, (FECPage::Capabilities {2000, true, true, false}));
    // Frees the slot, so the empty result below cannot be put down to a page in flight.
    control.transferCompleted();
    // Already without simulation: nothing further.
    EXPECT_EQ(control.received(FECPage::CommandStatus {51, 2, Result::notSupported}), std::nullopt);
}

} // namespace
} // namespace tarvik
