/*
 * Checks what a BluetoothTrainerLink makes of trainer and sensor traffic, from the first
 * advertisement to ERG commands, on the fixture's fake radio. Notifications go in at the radio,
 * the link merges them into samples, and control calls come out as writes whose bytes are
 * compared. Work is queued, so settle() has to run before a result is read, and pass() moves the
 * clock wherever a cool-down or retry is due. The later parts cover the two non-FTMS routes, FE-C
 * and Saris, each with its own framing and its own failure message.
 */
#include "devices/bluetooth/BluetoothTrainerLink.h"

#include "devices/bluetooth/tests/BluetoothLinkFixture.h"

namespace tarvik {
namespace {

// Samples.

TEST_F(LinkFixture, TrainerAndSensorReadingsAreMergedIntoSamples)
{
    connectTrainer();
    link->connectExtra(strap, DeviceType::heartRate);
    settle();
    EXPECT_THAT(lines, Contains("sensor heartRate garmin connect"));
    radio->notify(kickr, "2ad2", Devices::indoorBikeData(30.0, 90, 200));
    radio->notify(strap, "2a37", bytes({0x00, 142}));
    // The strap's power values are not used: it is not opened as a power meter.
    radio->notify(strap, "2a63", bytes({0x00, 0x00, 0x2C, 0x01}));
    settle();
    // Two samples and not three: the 2a63 bytes would read as 0x012C, 300 W, so both the count and
    // the 200 W below show that they were left out. The second sample comes from the strap but
    // still carries the trainer's values.
    ASSERT_EQ(samples.size(), 2u);
    const auto& last = samples.back();
    EXPECT_EQ(last.powerWatts, 200);
    EXPECT_EQ(last.cadenceRPM, 90);
    EXPECT_NEAR(*last.speedKPH, 30.0, 0.01);
    EXPECT_EQ(last.heartRateBPM, 142);
    EXPECT_EQ(last.sources.power, SensorSource::trainer);
    EXPECT_EQ(last.sources.heartRate, SensorSource::sensor);
}

TEST_F(LinkFixture, HeartRateAloneHasNoPowerOrCadenceSource)
{
    link->connectExtra(strap, DeviceType::heartRate);
    settle();
    radio->notify(strap, "2a37", bytes({0x00, 120}));
    settle();
    ASSERT_EQ(samples.size(), 1u);
    // A source is named just for a value that has been received, so a lone strap must not make the
    // trainer look like a supplier of zeros.
    EXPECT_FALSE(samples[0].sources.power);
    EXPECT_FALSE(samples[0].sources.cadence);
    EXPECT_EQ(samples[0].heartRateBPM, 120);
}

TEST_F(LinkFixture, MalformedNotificationsAreDroppedWithoutHarm)
{
    connectTrainer();
    link->connectExtra(strap, DeviceType::heartRate);
    settle();
    // The junk is an empty message, half a flags field, flags that promise more than follows, and
    // an oversized block. The last one does decode as bike data: flags 0xABAB have bit 0 set, bits
    // 2 and 6 clear and bit 9 set, which leaves a heart rate of 0xAB, 171.
    for (const Data& junk : {Data {}, Data {0x44}, Data {0xFF, 0xFF, 0xFF}, Data(600, 0xAB)}) {
        radio->notify(kickr, "2ad2", junk);
        radio->notify(kickr, "2ada", junk);
        radio->notify(kickr, "2acc", junk);
        radio->notify(kickr, "2ad8", junk);
        radio->notify(strap, "2a37", junk);
        radio->notify(strap, "2a5b", junk);
        radio->notify(kickr, "2ad9", junk);
    }
    settle();
    EXPECT_EQ(link->connectionState(), TrainerConnection::connected);
    for (const auto& s : samples) {
        // An absent value is replaced by one that passes, so the limits test just the readings
        // that are present.
        EXPECT_GE(s.heartRateBPM.value_or(25), 25);
        EXPECT_LE(s.powerWatts.value_or(0), 4000);
    }
}

// Radio and discovery.

TEST_F(LinkFixture, RadioOffDisconnectsInTheRidersWordsAndDevicesComeBack)
{
    connectTrainer();
    link->connectExtra(strap, DeviceType::heartRate);
    settle();
    radio->setRadio(FakeBluetoothTransport::Radio::off);
    settle();
    EXPECT_EQ(link->connectionState(), TrainerConnection::disconnected);
    EXPECT_EQ(link->connectionError(), "Bluetooth is unavailable. Check Bluetooth access in Settings, then try again.");
    // The trainer's id outlives the disconnect, so the rider's choice is still known while the
    // radio is off.
    EXPECT_EQ(link->connectedTrainerID(), kickr);
    radio->setRadio(FakeBluetoothTransport::Radio::on);
    settle();
    // Sensors reconnect by themselves; the trainer waits for the rider's connect.
    EXPECT_EQ(radio->connectedIDs(), std::set<std::string> {strap});
    link->connect(kickr);
    settle();
    EXPECT_EQ(link->connectionState(), TrainerConnection::connected);
}

TEST_F(LinkFixture, ScansFollowTheRadioAndTheListStaysBounded)
{
    radio->setRadio(FakeBluetoothTransport::Radio::unauthorized);
    settle();
    try {
        // The refusal comes out of the call itself, not through a later state change. Returning
        // normally is the failure here.
        link->startScan();
        FAIL();
    } catch (const TrainerServiceError& error) {
        EXPECT_EQ(error.kind, TrainerServiceError::Kind::bluetoothDenied);
    }
    radio->setRadio(FakeBluetoothTransport::Radio::on);
    settle();
    // No second startScan() was made: the refused request is remembered and takes effect once the
    // radio can be used.
    EXPECT_TRUE(radio->scanning());

    std::vector<DiscoveredDevice> listed;
    tokens.push_back(link->discovered().subscribe([&](const auto& list) { listed = list; }));
    radio->advertise(kickr, -60);
    radio->advertise(kickr, -80);
    settle();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].name, "KICKR CORE 1A2B");
    // The signal strength is smoothed, not replaced. A new reading counts for a quarter: -60 +
    // (-80 + 60) / 4 = -65.
    EXPECT_EQ(listed[0].rssi, -65);

    // A device rotating its random address turns up under ever new ids.
    for (int i = 0; i < 500; ++i) {
        auto p = Devices::heartRateStrap(formatUuid(i), "Rotating");
        radio->add(p);
        radio->advertise(p.id, -70);
    }
    settle();
    // 500 ids are more than a list may collect while scanning runs on. The next check asks for the
    // newest id, so the limit has to be kept by dropping older entries, not by refusing new ones.
    EXPECT_LE(listed.size(), BluetoothTrainerLink::maximumDiscovered);
    EXPECT_TRUE(std::any_of(listed.begin(), listed.end(), [](const auto& d) { return d.id == formatUuid(499); }));
}

// FE-C over Bluetooth.

const std::array<std::uint8_t, 8> trainerPage {25, 1, 90, 0, 0, 0xC8, 0x00, 0x30}; // 90 rpm, 200 W
// 36 km/h, 140 bpm from the belt the trainer listens to (source bits 01).
const std::array<std::uint8_t, 8> generalPage {16, 25, 0, 0, 0x10, 0x27, 140, 0x01};

TEST_F(LinkFixture, FECTrainerIsDrivenThroughItsChannel)
{
    radio->add(Devices::fecTrainer(tacx, "Tacx Neo 2T", BluetoothCharacteristic::write));
    link->connect(tacx);
    settle();
    ASSERT_EQ(link->connectionState(), TrainerConnection::connected);
    EXPECT_EQ(link->trainerProtocol(), "fec");
    EXPECT_THAT(lines, Contains("trainer trainer tacx no ftms, using fe-c over ble"));
    EXPECT_THAT(lines, Contains("trainer trainer tacx ready fe-c channel=5"));
    EXPECT_EQ(events.back().second.at("protocol"), "fec");
    const auto frames = written(IDs::fecSend);
    // The capabilities request is the single frame sent at set-up, because no rider was
    // configured. In a frame the message id is at index 2 and the page begins at index 4, so page
    // byte 6 is found at index 10.
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0][2], 0x4F); // acknowledged data
    EXPECT_EQ(frames[0][4], 0x46); // the capabilities request
    EXPECT_TRUE(radio->writes()[0].withResponse);

    link->setErgTarget(250);
    settle();
    const auto after = written(IDs::fecSend);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[1][4], 49);    // target power page
    // The target travels in quarter watts, low byte first: 250 * 4 = 1000 = 0x03E8.
    EXPECT_EQ(after[1][10], 0xE8); // 1000 quarter watts
    EXPECT_EQ(after[1][11], 0x03);

    // The general page with its heart-rate source bits at "invalid": byte 6 is no heart rate.
    auto noSource = generalPage;
    // Byte 6 still holds 140, so the source bits alone decide whether it is believed.
    noSource[7] = 0x00;
    radio->notify(tacx, std::string(IDs::fecReceive), Devices::fecFrame(5, noSource));
    settle();
    // The page still yields a sample without the heart rate. The list is cleared afterwards so
    // that the next count starts from nothing.
    ASSERT_EQ(samples.size(), 1u);
    EXPECT_FALSE(samples[0].heartRateBPM);
    samples.clear();

    // One notification with a general and a trainer page: two samples in that order.
    Data both = Devices::fecFrame(5, generalPage);
    const Data second = Devices::fecFrame(5, trainerPage);
    both.insert(both.end(), second.begin(), second.end());
    radio->notify(tacx, std::string(IDs::fecReceive), both);
    settle();
    ASSERT_EQ(samples.size(), 2u);
    EXPECT_EQ(samples[0].heartRateBPM, 140);
    // No trainer page had been read when this sample was made. Power here would mean that the two
    // frames were merged or taken in the wrong order.
    EXPECT_FALSE(samples[0].powerWatts);
    EXPECT_EQ(samples[1].powerWatts, 200);
    EXPECT_EQ(samples[1].cadenceRPM, 90);

    // Frames that do not read are counted and sampled into the log.
    for (int i = 0; i < 5; ++i)
        radio->notify(tacx, std::string(IDs::fecReceive), bytes({0x00, 0x01}));
    settle();
    // Five bad frames arrive. The third is logged and the fourth is not, so a trainer sending
    // rubbish cannot flood the log.
    EXPECT_THAT(lines, Contains("trainer fe-c frame dropped (3 so far): no sync byte (0x00)"));
    EXPECT_FALSE(logged("(4 so far)"));
    EXPECT_EQ(link->connectionState(), TrainerConnection::connected);
}

TEST_F(LinkFixture, FECSendWithoutAnswersDrainsTheQueueAtOnce)
{
    radio->add(Devices::fecTrainer(tacx, "Tacx Flux", BluetoothCharacteristic::writeWithoutResponse));
    // The rider has to be configured before connecting for the weights to lead the set-up frames.
    link->configureRider(75, 9);
    link->connect(tacx);
    settle();
    const auto frames = written(IDs::fecSend);
    // Writes without a response have no answer to wait for, so both frames leave within one
    // settle().
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0][4], 55); // the rider's weights first
    EXPECT_EQ(frames[1][4], 0x46);
    EXPECT_FALSE(radio->writes()[0].withResponse);
}

TEST_F(LinkFixture, FECServiceWithoutItsChannelsFails)
{
    // A send characteristic that can merely be read offers no way to write, so the service is
    // found but cannot be used for control.
    auto p = Devices::fecTrainer(tacx, "Tacx", BluetoothCharacteristic::read);
    radio->add(p);
    link->connect(tacx);
    settle();
    EXPECT_EQ(link->connectionError(), "This trainer does not provide the FE-C data and controls needed for ERG workouts.");
    EXPECT_TRUE(logged("code=no_fec"));
}

// Saris vendor control.

struct SarisFixture : LinkFixture {
    // Shared with the fake trainer, so a test can change the echo while connected. Nothing set
    // means that the echo shows the mode just written; a number is echoed in its place whatever
    // was written.
    std::shared_ptr<std::optional<std::uint8_t>> echoMode = std::make_shared<std::optional<std::uint8_t>>();
    void SetUp() override
    {
        // The base has to run first, because it creates the radio that the trainer is added to.
        LinkFixture::SetUp();
        radio->add(Devices::sarisTrainer(hammer, "CycleOps Hammer", echoMode));
    }
    std::vector<Data> commands() const { return written(IDs::sarisControl); }
};

TEST_F(SarisFixture, ErgAndHeadlessWithCoolDown)
{
    link->connect(hammer);
    settle();
    ASSERT_EQ(link->connectionState(), TrainerConnection::connected);
    EXPECT_EQ(link->trainerProtocol(), "saris");
    EXPECT_THAT(lines, Contains("trainer trainer saris ready saris"));
    EXPECT_EQ(events.back().second.at("protocol"), "saris");

    link->setErgTarget(250);
    settle();
    // The third byte is the mode, 1 for ERG. The watts follow with the low byte first, 250 being
    // 0xFA 0x00.
    EXPECT_EQ(commands(), (std::vector<Data> {bytes({0x00, 0x10, 0x01, 0xFA, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00})}));
    EXPECT_THAT(lines, Contains("trainer saris erg 250W"));
    EXPECT_TRUE(logged("saris trainer resp=0x1 mode=power 250 0 status=ok"));
    pass(1);
    link->setErgTarget(250);
    // Targets set during the cool-down just replace the wanted value. Nothing is queued for each
    // call, so the last one is what goes out later.
    link->setErgTarget(40000);
    settle();
    EXPECT_EQ(commands().size(), 1u); // cooling down
    // 1 s and 2.1 s together pass the 3 s cool-down that began with the first write.
    pass(2.1);
    ASSERT_EQ(commands().size(), 2u);
    // 40000 does not fit the signed 16-bit field and is held at 0x7FFF, 32767.
    EXPECT_EQ(commands()[1], bytes({0x00, 0x10, 0x01, 0xFF, 0x7F, 0x00, 0x00, 0x00, 0x00, 0x00}));

    pass(3);
    link->pauseTraining();
    settle();
    // Pausing is sent as ERG at 0 W, not as a change of mode.
    EXPECT_EQ(commands().back(), bytes({0x00, 0x10, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}));
    pass(3);
    link->resumeTraining();
    pass(3);
    EXPECT_EQ(commands().size(), 3u); // resuming writes nothing until the next target
    link->setSimulation(0.04);
    settle();
    // Simulation switches to mode 0 and the slope is not part of the command. That is why the step
    // from 0.04 to 0.06 below writes nothing: the mode is already the wanted one.
    EXPECT_EQ(commands().back(), bytes({0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}));
    pass(3);
    link->setSimulation(0.06);
    pass(3);
    EXPECT_EQ(commands().size(), 4u);
}

TEST_F(SarisFixture, EchoThatDoesNotShowTheModeIsRetriedTwiceThenGivenUp)
{
    *echoMode = 0;
    link->connect(hammer);
    settle();
    link->setErgTarget(200);
    for (int i = 0; i < 5; ++i)
        pass(3.0);
    // The echo shows mode 0 while ERG is mode 1, so no write counts as taken. Five steps leave
    // time for more, but it ends after the first write and two retries. Giving up must not cost
    // the connection.
    EXPECT_EQ(commands().size(), 3u);
    EXPECT_THAT(lines, Contains("trainer saris erg 200W attempt=3"));
    EXPECT_THAT(lines, Contains("trainer saris trainer did not take erg 200W, giving up"));
    EXPECT_EQ(link->connectionState(), TrainerConnection::connected);

    // Unreadable echoes are counted and sampled.
    for (int i = 0; i < 4; ++i)
        radio->notify(hammer, std::string(IDs::sarisControl), bytes({1, 2, 3, 4, 5, 6, 7, 8, 9}));
    settle();
    EXPECT_THAT(lines, Contains("trainer saris echo ignored (3 so far): 010203040506070809"));
    EXPECT_FALSE(logged("(4 so far)"));

    // A different target starts afresh.
    *echoMode = std::nullopt;
    link->setErgTarget(210);
    settle();
    // The new target has its own count of attempts, so one more write follows the three that were
    // spent.
    EXPECT_EQ(commands().size(), 4u);
    EXPECT_THAT(lines, Contains("trainer saris erg 210W"));
}

TEST_F(SarisFixture, ServiceWithoutTheControlFails)
{
    auto p = Devices::sarisTrainer(hammer, "Saris H3", echoMode);
    // Without the write property the characteristic can still notify, shown as (n) in the log, but
    // it cannot carry commands.
    p.services[0].characteristics[0].properties = BluetoothCharacteristic::notify;
    radio->add(p);
    link->connect(hammer);
    settle();
    EXPECT_EQ(link->connectionError(), "This trainer does not provide the Saris controls needed for ERG workouts.");
    EXPECT_THAT(lines, Contains("trainer trainer saris no saris control, chars ca31a533-a858-4dc7-a650-fdeb6dad4c14(n)"));
    EXPECT_TRUE(logged("code=no_saris"));
}

} // namespace
} // namespace tarvik
