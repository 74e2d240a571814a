/*
 * Runs the ANT+ trainer service against a virtual stick and a clock moved by hand, so time-outs,
 * retries and silence are tested without waiting. A test describes the devices in range, builds
 * the service with make(), calls it and then uses settle() and tick() to let work and broadcasts
 * through. Results are read from what the fixture recorded, namely log lines, analytics events,
 * connection states and samples, and from the pages and channels the stick kept. The cases cover
 * the network key, scanning, channel sharing, trainer control, connection loss and sensor data.
 */
#include "devices/ant/ANTPlusTrainerService.h"

#include "devices/ANTPlusError.h"
#include "devices/TrainerServiceError.h"
#include "devices/ant/FECPage.h"
#include "devices/ant/testing/VirtualANTStick.h"
#include "testing/ManualScheduler.h"
#include "devices/ant/testing/ANTPlusTrainerServiceInternals.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// The fields are device type, device number and transmission type, in the order the text form
// uses: this one reads "ant:17:4660:5".
const ANTDeviceID trainer {17, 4660, 5};
const ANTDeviceID belt {120, 12345, 1};
const ANTDeviceID meter {11, 222, 5};
const ANTDeviceID cadenceSensor {122, 333, 1};

const ANTPage trainerPage {25, 1, 90, 0, 0, 0xC8, 0x00, 0x30}; // 90 rpm, 200 W
// The service takes the heart rate from the last byte, here 142 bpm.
const ANTPage beltPage {0, 0, 0, 0, 0, 0, 0, 142};

// Declaration order matters: members are destroyed in reverse, so the subscriptions end first,
// then the recorded lists they write to, then the service, while the clock, stick and log vectors
// its callbacks use still exist.
struct ServiceFixture : ::testing::Test {
    ManualScheduler clock;
    Scheduler& timers = clock;
    std::shared_ptr<VirtualANTStick> stick = std::make_shared<VirtualANTStick>(clock);
    std::vector<std::string> lines;
    std::vector<std::string> events;
    std::unique_ptr<ANTPlusTrainerService> service;
    std::vector<TrainerConnection> connections;
    std::vector<TrainerSample> samples;
    std::vector<Subscription> tokens;

    // Building the service starts the transport, so a stick that should be absent has to be set up
    // before this call. The default key is just eight arbitrary bytes.
    void make(std::optional<Data> key = Data {1, 2, 3, 4, 5, 6, 7, 8})
    {
        service = std::make_unique<ANTPlusTrainerService>(
            stick, key, timers, [this] { return clock.now(); },
            [this](std::string_view area, const std::string& line) { lines.push_back(std::string(area) + " " + line); },
            [this](const std::string& event, const auto&) { events.push_back(event); });
        tokens.push_back(service->connection().subscribe([this](const TrainerConnection& c) { connections.push_back(c); }));
        tokens.push_back(service->samples().subscribe([this](const TrainerSample& s) { samples.push_back(s); }));
        settle();
    }
    void settle()
    {
        // Work that runs can queue more work that is due at once, so a single pass is not enough.
        // The clock does not move here.
        for (int i = 0; i < 4; ++i)
            clock.runDue();
    }
    // One broadcast round at 4 Hz.
    void tick(double seconds = 0.25)
    {
        // Pages are handled at the current time before the clock moves on, then timers that came
        // due are run. Four calls with the default step make one second.
        stick->broadcast();
        settle();
        clock.advance(seconds);
        settle();
    }
    std::vector<DiscoveredDevice> listed()
    {
        std::vector<DiscoveredDevice> list;
        // The publisher hands its current value to a new subscriber during subscribe(), so the
        // list is filled before the token ends the subscription on return.
        auto token = service->discovered().subscribe([&](const auto& value) { list = value; });
        return list;
    }
    int scanChannels() const
    {
        int n = 0;
        for (const auto& [c, use] : ANTPlusTrainerServiceInternals::channelUses(*service))
            n += use.kind == ANTPlusTrainerService::ChannelUse::Kind::scan;
        return n;
    }
};

TEST(ANTPlusNetworkKeyTest, ReadsSixteenHexDigits)
{
    const Data key {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0};
    struct Case {
        std::string text;
        std::optional<Data> key;
    };
    // Spaces, colons and letter case make no difference, but the digit count does: 15 and 17
    // digits are both refused, not padded or cut.
    const std::vector<Case> cases {
        {"123456789ABCDEF0", key},
        {"12 34 56 78 9a bc de f0", key},
        {"12:34:56:78:9A:BC:DE:F0", key},
        {"123456789ABCDEF", std::nullopt},
        {"123456789ABCDEF01", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ANTPlusTrainerService::networkKey(c.text), c.key) << c.text;
    EXPECT_EQ(ANTPlusTrainerService::bundledNetworkKey(Bundle(std::map<std::string, std::string> {{"ANTPlusNetworkKey", "123456789ABCDEF0"}})), key);
    EXPECT_EQ(ANTPlusTrainerService::bundledNetworkKey(Bundle()), std::nullopt);
}

TEST_F(ServiceFixture, WithoutAKeyTheStatusIsNeedsKeyAndConnectThrows)
{
    // Fifteen digits give no key, so the service is built without one.
    make(ANTPlusTrainerService::networkKey("123456789ABCDEF"));
    Publisher<ANTPlusStatus>* status = service->antPlusStatus();
    ANTPlusStatus seen;
    auto token = status->subscribe([&](const ANTPlusStatus& s) { seen = s; });
    EXPECT_EQ(seen, ANTPlusStatus::needsKey());
    EXPECT_THROW(service->connect(trainer.string()), ANTPlusError);
    // A malformed id is reported as such even though the key is missing too, because connect()
    // parses the id before it looks at the status.
    EXPECT_THROW(service->connect("ant:x"), TrainerServiceError);
}

TEST_F(ServiceFixture, NoStickThrowsNoStick)
{
    // Set before make(), which starts the transport. The key is present, so the missing stick is
    // the one possible reason for the error.
    stick->present = false;
    make();
    try {
        service->connect(trainer.string());
        FAIL();
    } catch (const ANTPlusError& error) {
        EXPECT_EQ(error.kind, ANTPlusError::Kind::noStick);
    }
}

TEST_F(ServiceFixture, ScanFillsFreeChannelsAndWalksThroughDevices)
{
    // Both belts have device type 120, so a single scan has to find them one after the other. The
    // first has no signal strength set, and the list is expected to show -60 for it.
    stick->devices = {{belt, beltPage, std::nullopt, false}, {ANTDeviceID {120, 999, 1}, beltPage, -50, true}};
    make();
    service->startScan();
    settle();
    // Five scans run side by side, fewer than the eight channels in use in
    // WantedDevicesTakeChannelsFromScans.
    EXPECT_EQ(scanChannels(), 5);
    // Enough rounds for the heart-rate scan to identify a belt, close, reopen without it and do
    // the same for the second.
    for (int i = 0; i < 6; ++i)
        tick();
    const auto list = listed();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, "ANT+ Heart Rate Monitor 12345");
    EXPECT_EQ(list[0].rssi, -60);
    EXPECT_EQ(list[0].services, (std::set<std::string> {"180d"}));
    EXPECT_EQ(list[1].name, "ANT+ Heart Rate Monitor 999");
    EXPECT_EQ(list[1].rssi, -50);
    // The heart-rate scan reopened with both belts excluded.
    EXPECT_EQ(scanChannels(), 5);
    bool excludedBoth = false;
    for (const auto& [c, channel] : stick->channels)
        excludedBoth |= channel.wanted.deviceType == 120 && channel.excluded.size() == 2;
    EXPECT_TRUE(excludedBoth);
}

TEST_F(ServiceFixture, DiscoveredListIsBoundedAndDropsTheLongestAgoFirst)
{
    make();
    service->startScan();
    settle();
    // 64 + 6 = 70 belts, numbered 1000 to 1069. The six identified longest ago, 1000 to 1005, must
    // give way, leaving 1006 to 1069, which is 64 entries.
    const auto total = ANTPlusTrainerService::maxFound + 6;
    for (std::uint16_t i = 0; i < total; ++i) {
        // A new belt in range each round, as a stream of ever new ids would arrive.
        stick->devices = {{ANTDeviceID {120, static_cast<std::uint16_t>(1000 + i), 1}, beltPage, -60, true}};
        // One round lets the scan identify the belt, and the second leaves time for it to reopen
        // before the next belt replaces this one.
        tick();
        tick();
    }
    const auto list = listed();
    ASSERT_EQ(list.size(), ANTPlusTrainerService::maxFound);
    const auto listedID = [&](int number) {
        return std::any_of(list.begin(), list.end(), [&](const DiscoveredDevice& d) { return d.id == ANTDeviceID {120, static_cast<std::uint16_t>(number), 1}.string(); });
    };
    // The numbers on both sides of the cut are checked, 1005 gone and 1006 kept, so an error of
    // one entry would show.
    EXPECT_FALSE(listedID(1000));
    EXPECT_FALSE(listedID(1005));
    EXPECT_TRUE(listedID(1006));
    EXPECT_TRUE(listedID(1000 + int(total) - 1));
}

TEST_F(ServiceFixture, PrintedNumberUsesTheHighTransmissionBits)
{
    // The upper four bits of 0x15 are 1, which extends the number: 1 * 65536 + 4660 = 70196. The
    // id itself keeps the plain fields, with 0x15 written as 21.
    stick->devices = {{ANTDeviceID {17, 4660, 0x15}, trainerPage, -70, true}};
    make();
    service->startScan();
    settle();
    tick();
    ASSERT_EQ(listed().size(), 1u);
    EXPECT_EQ(listed()[0].name, "ANT+ Trainer 70196");
    EXPECT_EQ(listed()[0].id, "ant:17:4660:21");
}

TEST_F(ServiceFixture, WantedDevicesTakeChannelsFromScans)
{
    make();
    service->startScan();
    settle();
    service->connectExtra(belt.string(), DeviceType::heartRate);
    service->connectExtra(meter.string(), DeviceType::power);
    service->connectExtra(cadenceSensor.string(), DeviceType::cadence);
    settle();
    // Three devices and five scans fill all eight channels, so no scan has had to give way yet.
    EXPECT_EQ(scanChannels(), 5);
    EXPECT_EQ(ANTPlusTrainerServiceInternals::channelUses(*service).size(), 8u);
    service->connect(trainer.string());
    // Settled twice because a scan has to close before the trainer can take over its channel.
    settle();
    settle();
    // The trainer is the fourth device, so one scan gives up its place: 4 + 4 = 8.
    EXPECT_EQ(scanChannels(), 4);
    EXPECT_EQ(ANTPlusTrainerServiceInternals::channelUses(*service).size(), 8u);
    bool trainerChannel = false;
    for (const auto& [c, use] : ANTPlusTrainerServiceInternals::channelUses(*service))
        trainerChannel |= use == ANTPlusTrainerService::ChannelUse::device(trainer);
    EXPECT_TRUE(trainerChannel);
}

TEST_F(ServiceFixture, ConnectHearControlAndDrop)
{
    stick->devices = {{trainer, trainerPage, -60, true}};
    make();
    // With no trainer connected the weights are stored and no page goes out; they are sent once
    // the trainer is heard.
    service->configureRider(75, 9);
    EXPECT_TRUE(stick->acknowledged.empty());
    EXPECT_THROW(service->setErgTarget(200), TrainerServiceError);
    service->connect(trainer.string());
    settle();
    tick();
    EXPECT_EQ(connections.back(), TrainerConnection::connected);
    ASSERT_FALSE(samples.empty());
    EXPECT_EQ(samples.back().powerWatts, 200);
    EXPECT_EQ(samples.back().sources.power, SensorSource::trainer);
    // User configuration before the capabilities request.
    ASSERT_FALSE(stick->acknowledged.empty());
    // The pages go out one at a time, so the capabilities request appears after the next round,
    // when the first transfer has completed.
    EXPECT_EQ(stick->acknowledged[0][0], FECPage::userConfigurationPage);
    tick();
    EXPECT_EQ(stick->acknowledged[1], FECPage::capabilitiesRequest);
    events.clear();
    // Lets the start-up pages finish, so that the target set next is not waiting behind them.
    for (int i = 0; i < 4; ++i)
        tick();
    stick->acknowledged.clear();
    service->setErgTarget(180);
    settle();
    ASSERT_FALSE(stick->acknowledged.empty());
    EXPECT_EQ(stick->acknowledged.back(), FECPage::targetPower(180));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "trainer erg 180W"), lines.end());

    // Paused targets wait for resume; resume without pause sends nothing.
    service->pauseTraining();
    settle();
    EXPECT_EQ(stick->acknowledged.back(), FECPage::targetPower(0));
    const auto before = stick->acknowledged.size();
    service->setErgTarget(220);
    settle();
    // The 220 W target is held back while paused, so the count of sent pages must not change.
    EXPECT_EQ(stick->acknowledged.size(), before);
    service->resumeTraining();
    settle();
    EXPECT_EQ(stick->acknowledged.back(), FECPage::targetPower(220));
    const auto afterResume = stick->acknowledged.size();
    service->resumeTraining();
    settle();
    EXPECT_EQ(stick->acknowledged.size(), afterResume);

    // Data stops: disconnected within about 6 s, with the drop line.
    stick->silent = true;
    // Silence counts from 5 s and is checked once a second, so a drop can take up to 6 s; 6.1 s
    // covers the worst case.
    clock.advance(6.1);
    EXPECT_EQ(connections.back(), TrainerConnection::disconnected);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "trainer trainer ant dropped (no data for 5s or search lost)"), lines.end());
}

TEST_F(ServiceFixture, LostAcknowledgedTransfersAreRetried)
{
    stick->devices = {{trainer, trainerPage, -60, true}};
    make();
    service->connect(trainer.string());
    settle();
    tick();
    for (int i = 0; i < 4; ++i)
        tick();
    stick->acknowledged.clear();
    // One failed transfer. Its event makes the service resend during settle(), without the clock
    // moving, so the 2 s time-out plays no part.
    stick->failingAcks = 1;
    service->setErgTarget(150);
    settle();
    ASSERT_EQ(stick->acknowledged.size(), 2u); // event 6, then the retry succeeded
    EXPECT_EQ(stick->acknowledged[0], stick->acknowledged[1]);
    // A page that is never answered is sent again after 2 s.
    stick->acknowledged.clear();
    service->setErgTarget(160);
    // Silenced after the target is set but before the work is run, so that no answer to the page
    // arrives.
    stick->silent = true;
    settle();
    clock.advance(2.0);
    EXPECT_GE(stick->sent.size(), 2u);
}

TEST_F(ServiceFixture, ConnectTimesOutAfterFifteenSeconds)
{
    // No devices are placed on the stick, so no page can end the connecting state.
    make();
    service->connect(trainer.string());
    settle();
    clock.advance(14.9);
    service->connect(trainer.string()); // same trainer: no restart of the time-out
    EXPECT_EQ(connections.back(), TrainerConnection::connecting);
    // The clock now stands at 15.1 s, past the time-out of the first call. Had the second call
    // restarted it, the attempt would run until 29.9 s.
    clock.advance(0.2);
    EXPECT_EQ(connections.back(), TrainerConnection::disconnected);
    EXPECT_EQ(service->connectionError(), "Could not connect to the trainer within 15 seconds. Wake it up and try again.");
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "trainer trainer ant failed code=connect_timeout: Could not connect to the trainer within 15 seconds. Wake it up and try again."),
              lines.end());
    EXPECT_EQ(events, (std::vector<std::string> {"trainer_failed"}));
}

TEST_F(ServiceFixture, UnplugDisconnectsAndReplugReopensWantedChannels)
{
    stick->devices = {{trainer, trainerPage, -60, true}};
    make();
    service->connect(trainer.string());
    settle();
    tick();
    ASSERT_EQ(connections.back(), TrainerConnection::connected);
    stick->unplug();
    settle();
    EXPECT_EQ(connections.back(), TrainerConnection::disconnected);
    EXPECT_EQ(service->connectionError(), "The ANT+ stick was unplugged. Plug it back in to continue.");
    // The channels are gone with the stick, but the service still remembers which devices it was
    // asked for.
    EXPECT_TRUE(ANTPlusTrainerServiceInternals::channelUses(*service).empty());
    stick->plug();
    settle();
    // The one channel is the trainer's, reopened without a new connect() call.
    EXPECT_EQ(ANTPlusTrainerServiceInternals::channelUses(*service).size(), 1u);
    EXPECT_EQ(service->connectedTrainerID(), trainer.string());
}

TEST_F(ServiceFixture, SensorPagesBecomeSamples)
{
    const ANTPage power1 {16, 1, 0xFF, 85, 0, 0, 0xFA, 0x00}; // event 1, 250 W, 85 rpm
    // The belt sends 0 bpm, so the meter alone can produce a sample.
    stick->devices = {{meter, power1, -60, true}, {belt, {0, 0, 0, 0, 0, 0, 0, 0}, -60, true}};
    make();
    service->connectExtra(meter.string(), DeviceType::power);
    service->connectExtra(belt.string(), DeviceType::heartRate);
    settle();
    tick();
    ASSERT_EQ(samples.size(), 1u); // the repeated belt page with 0 bpm gives nothing
    EXPECT_EQ(samples[0].powerWatts, 250);
    EXPECT_EQ(samples[0].sources.power, SensorSource::powerMeter);
    // The page still carries event count 1, so it is taken for a repeat and gives no second
    // sample.
    tick(); // same event count
    EXPECT_EQ(samples.size(), 1u);
    // A device wanted in two roles keeps its channel until its last role goes.
    service->connectExtra(meter.string(), DeviceType::cadence);
    // Cadence was added before power is removed, so the meter is left with a role throughout and
    // its channel stays beside the belt's.
    service->disconnectExtra(meter.string(), DeviceType::power);
    settle();
    EXPECT_EQ(ANTPlusTrainerServiceInternals::channelUses(*service).size(), 2u);
    service->disconnectExtra(meter.string(), DeviceType::cadence);
    settle();
    // With its last role gone the meter's channel closes and the belt's remains.
    EXPECT_EQ(ANTPlusTrainerServiceInternals::channelUses(*service).size(), 1u);
    // Both are listed although never scanned for.
    EXPECT_EQ(listed().size(), 2u);
}

TEST_F(ServiceFixture, RssiOfListedDevicesIsSmoothed)
{
    stick->devices = {{belt, beltPage, -60, true}};
    make();
    service->startScan();
    settle();
    tick();
    // The belt moves from the scan to a channel of its own, where it stays while its signal
    // strength changes.
    service->connectExtra(belt.string(), DeviceType::heartRate);
    settle();
    settle();
    stick->devices[0].rssi = -70;
    tick();
    // A reading 10 lower moves the listed value by just 2, from -60 to -62. The next one, 12 above
    // that, moves it by 3, to -59.
    EXPECT_EQ(listed()[0].rssi, -62);
    stick->devices[0].rssi = -50;
    tick();
    EXPECT_EQ(listed()[0].rssi, -59);
    // stopScan then startScan keeps the wanted device only.
    service->stopScan();
    service->startScan();
    // The belt survives the restart of the scan because it is still wanted for heart rate.
    EXPECT_EQ(listed().size(), 1u);
}

} // namespace
} // namespace tarvik
