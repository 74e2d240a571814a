/*
 * Drives the combined service with two fake sides and a hand-moved clock. Tests publish states,
 * lists or samples on a fake and look at what the combined service published or at what it asked
 * of the fake. Publishing takes effect within the send call, so results are checked right after
 * it.
 */
#include "devices/ant/CombinedTrainerService.h"

#include "devices/FakeTrainerService.h"
#include "testing/ManualScheduler.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// Members are built in declaration order: the clock and both fakes must precede combined, which
// uses them in its constructor. The tokens come last, so the subscriptions end before the vectors
// they write to.
struct CombinedFixture : ::testing::Test {
    ManualScheduler clock {Date(1000)};
    std::shared_ptr<FakeTrainerService> ble = std::make_shared<FakeTrainerService>();
    std::shared_ptr<FakeTrainerService> ant = std::make_shared<FakeTrainerService>();
    CombinedTrainerService combined {ble, ant, [this] { return clock.now(); }};
    std::vector<TrainerConnection> states;
    std::vector<TrainerSample> samples;
    std::vector<std::vector<DiscoveredDevice>> lists;
    std::vector<Subscription> tokens;

    void SetUp() override
    {
        tokens.push_back(combined.connection().subscribe([this](const auto& c) { states.push_back(c); }));
        tokens.push_back(combined.samples().subscribe([this](const auto& s) { samples.push_back(s); }));
        tokens.push_back(combined.discovered().subscribe([this](const auto& l) { lists.push_back(l); }));
        // Subscribing replays the current state; dropping it lets tests compare states with
        // exactly what their own calls cause.
        states.clear();
    }
    // Passing no source leaves the attribution to the roles held by the side that sends the
    // sample.
    TrainerSample power(int watts, std::optional<SensorSource> source, double at)
    {
        TrainerSample s;
        s.powerWatts = watts;
        s.powerMeasuredAt = Date(at);
        s.sources.power = source;
        return s;
    }
};

TEST_F(CombinedFixture, ConnectingAnANTTrainerReleasesTheBluetoothOne)
{
    combined.connect("AAAA-BBBB");
    EXPECT_TRUE(ble->released.empty()); // same side: nothing released, nothing published first
    EXPECT_EQ(states, (std::vector<TrainerConnection> {TrainerConnection::connected}));
    combined.connect("ant:17:1:5");
    EXPECT_EQ(ble->released, (std::vector<FakeTrainerService::Pair> {{"AAAA-BBBB", DeviceType::trainer}}));
    EXPECT_EQ(combined.heldTrainerSide(), CombinedTrainerService::Side::antPlus);
    EXPECT_EQ(combined.connectedTrainerID(), "ant:17:1:5");
    // Bluetooth states are ignored now.
    const auto seen = states.size();
    // The trainer is now on ANT+, so this must add nothing to states.
    ble->connectionPublisher.send(TrainerConnection::connecting);
    EXPECT_EQ(states.size(), seen);
}

TEST_F(CombinedFixture, ListsJoinBluetoothThenANT)
{
    ant->discoveryPublisher.send({DiscoveredDevice {"ant:120:1:1", "ANT+ Heart Rate Monitor 1", {"180d"}, -60}});
    ble->discoveryPublisher.send({DiscoveredDevice {"B", "Kickr", {"1826"}, -40}});
    ASSERT_FALSE(lists.empty());
    ASSERT_EQ(lists.back().size(), 2u);
    EXPECT_EQ(lists.back()[0].id, "B");
    EXPECT_EQ(lists.back()[1].id, "ant:120:1:1");
}

TEST_F(CombinedFixture, TrainerPowerCountsOnlyFromTheTrainerSide)
{
    // No trainer has been connected, so the trainer side is still Bluetooth and trainer power from
    // ANT+ is left out.
    ant->samplePublisher.send(power(300, SensorSource::trainer, 1000));
    EXPECT_EQ(samples.back().powerWatts, std::nullopt);
    ble->samplePublisher.send(power(200, SensorSource::trainer, 1000));
    EXPECT_EQ(samples.back().powerWatts, 200);
}

TEST_F(CombinedFixture, HeartRateWithoutSourceCountsAsSensorOnTheSideHoldingTheRole)
{
    combined.connectExtra("ant:120:1:1", DeviceType::heartRate);
    TrainerSample hr;
    hr.heartRateBPM = 140;
    hr.heartRateMeasuredAt = Date(1000);
    ant->samplePublisher.send(hr);
    EXPECT_EQ(samples.back().heartRateBPM, 140);
    EXPECT_EQ(samples.back().sources.heartRate, SensorSource::sensor);
    hr.heartRateBPM = 150;
    // The role is held on ANT+, so this unnamed value is taken as the Bluetooth trainer's and must
    // not displace the strap's reading.
    ble->samplePublisher.send(hr); // counts as trainer from the side with the trainer: bluetooth
    combined.connectExtra("AAAA", DeviceType::controller);
    combined.disconnectExtra("BBBB", DeviceType::heartRate); // other side: the ANT+ entry stays
    // An empty sample offers no values but still publishes a merged one, which shows what the
    // merger holds after the calls above.
    ant->samplePublisher.send(TrainerSample {});
    EXPECT_EQ(samples.back().sources.heartRate, SensorSource::sensor);
}

TEST_F(CombinedFixture, SpeedFallsBackToTheOtherSideAfterFiveSeconds)
{
    TrainerSample b;
    b.speedKPH = 30;
    ble->samplePublisher.send(b);
    TrainerSample a;
    a.speedKPH = 25;
    ant->samplePublisher.send(a);
    EXPECT_EQ(samples.back().speedKPH, 30);
    // The Bluetooth sample is now exactly 5 seconds old, which already counts as expired. The ANT+
    // sample is sent again to be fresh, so the speed moves from 30 to 25.
    clock.advance(5);
    ant->samplePublisher.send(a);
    EXPECT_EQ(samples.back().speedKPH, 25);
}

TEST_F(CombinedFixture, ErrorsOfTheSideAreThrownOnAndChangeNothing)
{
    ant->unknownDevices = {"ant:11:1:1"};
    // The throw comes before the role is recorded, so the unnamed power below finds no power meter
    // on ANT+ and is treated as trainer power.
    EXPECT_ANY_THROW(combined.connectExtra("ant:11:1:1", DeviceType::power));
    TrainerSample p = power(250, std::nullopt, 1000);
    ant->samplePublisher.send(p); // no power role on ANT+: counts as trainer from the wrong side
    EXPECT_EQ(samples.back().powerWatts, std::nullopt);
}

TEST_F(CombinedFixture, DeviceInfoAndConnectedIDs)
{
    EXPECT_TRUE(combined.deviceInfo("ant:nonsense").empty());
    // This id is well formed, but the fake is not the concrete ANT+ service that keeps device
    // information, so the answer is empty too.
    EXPECT_TRUE(combined.deviceInfo("ant:17:1:5").empty());
    EXPECT_TRUE(combined.connectedDeviceIDs().empty());
    EXPECT_EQ(combined.trainerProtocol(), std::nullopt);
}

} // namespace
} // namespace tarvik
