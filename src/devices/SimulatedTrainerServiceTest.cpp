/*
 * Runs the simulator through scanning, connecting, commands and ticks, and compares what it
 * publishes with values worked out by hand. The fixture collects the samples as they are sent, so
 * a test can set a target, tick at a chosen ride time and look at the last one.
 */
#include "devices/SimulatedTrainerService.h"

#include "devices/TrainerServiceError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace tarvik {
namespace {

// Starts at 200 W with one nearby device and one unknown id. The subscription is declared last and
// so destroyed first, while the list its callback fills still exists.
struct SimulatorTest : testing::Test {
    SimulatedTrainerService simulator {200, {{"near", "Tickr", {"180d"}, -60}}, {"gone"}};
    std::vector<TrainerSample> samples;
    Subscription token = simulator.samples().subscribe([this](const TrainerSample& sample) { samples.push_back(sample); });
};

TEST_F(SimulatorTest, ScanListsTheSimulatorFirstThenNearbyDevices)
{
    simulator.startScan();
    const std::vector<DiscoveredDevice> expected {
        {"velmora-simulator", "tarvik Offline Trainer", {"1826"}, std::nullopt},
        {"near", "Tickr", {"180d"}, -60},
    };
    EXPECT_EQ(simulator.discoveryPublisher.value(), expected);
}

// The nearby device is listed by a scan but still cannot be connected, and the refusal must leave
// the connection state as it was.
TEST_F(SimulatorTest, OnlyTheSimulatorConnects)
{
    EXPECT_THROW(simulator.connect("near"), TrainerServiceError);
    EXPECT_EQ(simulator.connectionState(), TrainerConnection::disconnected);
    simulator.connect("velmora-simulator");
    EXPECT_EQ(simulator.connectedTrainerID(), "velmora-simulator");
    EXPECT_EQ(simulator.connectionState(), TrainerConnection::connected);
}

// At time 0 both sines are zero, which leaves the plain values: 200 W, 84 rpm and 28 + 50 / 20 =
// 30.5 km/h. The heart rate is 118 + 80 / 12 = 124 in whole numbers.
TEST_F(SimulatorTest, TickPublishesOnlyWhileConnected)
{
    simulator.tick(0);
    EXPECT_TRUE(samples.empty());
    simulator.connect("velmora-simulator");
    simulator.tick(0);
    ASSERT_EQ(samples.size(), 1u);
    TrainerSample expected;
    expected.powerWatts = 200;
    expected.cadenceRPM = 84;
    expected.speedKPH = 30.5;
    expected.trainerSpeedKPH = 30.5;
    expected.heartRateBPM = 124;
    EXPECT_EQ(samples[0], expected);
}

// The first two times put the power's sine at 1 and -1, the ends of the swing. At 10 s it is
// sin(2.5), about 0.598, which gives 207.
TEST_F(SimulatorTest, SamplesFollowTheRideClock)
{
    simulator.connect("velmora-simulator");
    struct Case {
        double elapsed;
        int watts;
    };
    // 200 × (1 + 0.06 sin(t/4)), to the nearest watt.
    for (const auto& [elapsed, watts] : {Case {2 * 3.14159265358979, 212}, Case {6 * 3.14159265358979, 188}, Case {10, 207}}) {
        simulator.tick(elapsed);
        EXPECT_EQ(samples.back().powerWatts, watts) << elapsed;
        EXPECT_DOUBLE_EQ(*samples.back().cadenceRPM, 84 + 4 * std::sin(elapsed / 3)) << elapsed;
        EXPECT_DOUBLE_EQ(*samples.back().speedKPH, 28 + (watts - 150) / 20.0) << elapsed;
    }
}

TEST_F(SimulatorTest, TargetsAndHeartRate)
{
    simulator.connect("velmora-simulator");
    struct Case {
        std::function<void()> command;
        int target;
        int heartRate;
    };
    // The cases run in order on one simulator, and the records checked at the end depend on that.
    // Targets 0 and 80 both meet the lower heart rate limit, 240 and 400 the upper one; 132 gives
    // 118 + 12 / 12 = 119.
    const Case cases[] = {
        {[&] { simulator.setErgTarget(-20); }, 0, 115},
        {[&] { simulator.setErgTarget(80); }, 80, 115},
        {[&] { simulator.setErgTarget(132); }, 132, 119},
        {[&] { simulator.setErgTarget(240); }, 240, 128},
        {[&] { simulator.setErgTarget(400); }, 400, 128},
        {[&] { simulator.setSimulation(0.08); }, 150, 120},
    };
    for (const auto& [command, target, heartRate] : cases) {
        command();
        EXPECT_EQ(simulator.targetWatts, target);
        simulator.tick(0);
        EXPECT_EQ(samples.back().heartRateBPM, heartRate) << target;
    }
    EXPECT_EQ(simulator.ergTargets, (std::vector<int> {-20, 80, 132, 240, 400}));
    EXPECT_EQ(simulator.simulationGrades, (std::vector<double> {0.08}));
}

// Releasing the trainer role of a device that is not the connected trainer is recorded but must
// not end the simulator's connection.
TEST_F(SimulatorTest, RefusedExtrasAreNotRecordedAndForeignTrainerReleasesOnlyRecorded)
{
    EXPECT_THROW(simulator.connectExtra("gone", DeviceType::heartRate), TrainerServiceError);
    EXPECT_TRUE(simulator.extras.empty());
    simulator.connect("velmora-simulator");
    simulator.disconnectExtra("near", DeviceType::trainer);
    EXPECT_EQ(simulator.connectionState(), TrainerConnection::connected);
    EXPECT_EQ(simulator.released.size(), 1u);
}

} // namespace
} // namespace tarvik
