/*
 * Drives a BluetoothTrainerLink over a fake radio and a hand-moved clock to check how it treats
 * handlebar controllers. A test adds a made-up unit, connects it, lets the queued work run with
 * settle() or pass(), and then compares the bytes written with the statuses, inputs and log lines
 * the fixture collects. Nothing moves between those calls, so an expectation placed before
 * settle() sees the state that the call itself left behind. The last test builds its own clock,
 * radio and services to check the link beneath CombinedTrainerService.
 */
#include "devices/bluetooth/BluetoothTrainerLink.h"

#include "devices/bluetooth/tests/BluetoothLinkFixture.h"
#include "devices/bluetooth/testing/BluetoothTrainerLinkInternals.h"

namespace tarvik {
namespace {

// Handlebar controllers.

const Data rideOn(ZwiftController::rideOn.begin(), ZwiftController::rideOn.end());

TEST_F(LinkFixture, ZwiftClickIsHandshakenUnlockedAndKeptAlive)
{
    auto unit = Devices::zwiftController(click, "Zwift Click", rideOn);
    unit.model = ZwiftController::Model::clickV2Left;
    radio->add(unit);
    radio->knows(click);
    link->connectExtra(click, DeviceType::controller);
    // The hint to wake the unit is there before any queued work runs. Success later removes the
    // entry, so a missing status is what "fine" looks like.
    EXPECT_EQ(statuses.at(click), "Not connected. Press a button to wake it.");
    settle();
    EXPECT_FALSE(statuses.contains(click));
    const auto requests = written(IDs::zwiftControllerChannel3);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0], rideOn);
    EXPECT_EQ(requests[1], bytes({0xFF, 0x04, 0x00}));
    EXPECT_FALSE(radio->writes()[0].withResponse);
    EXPECT_THAT(lines, Contains("controller clickV2Left status=Connecting…"));
    EXPECT_THAT(lines, Contains("controller clickV2Left status=ok"));
    pass(3.0);
    pass(3.0);
    // Two set-up writes plus one keep-alive for each step of 3 s make 4.
    EXPECT_EQ(written(IDs::zwiftControllerChannel3).size(), 4u);

    // A repeated set-up keeps the first entry: no second handshake, no second keep-alive.
    radio->rediscover(click);
    settle();
    pass(3.0);
    // One more keep-alive makes 5. A second handshake would add to this, and so would a second
    // timer running beside the first.
    EXPECT_EQ(written(IDs::zwiftControllerChannel3).size(), 5u);

    radio->notify(click, std::string(IDs::zwiftControllerChannel2), bytes({0x37, 0x08, 0x00, 0x10, 0x01}));
    settle();
    EXPECT_EQ(shifts, std::vector<ShiftInput> {ShiftInput::up()});

    // It drops and is asked to reconnect, but sleeps: the keep-alive stops with the entry.
    radio->peripheral(click)->answersConnect = false;
    radio->drop(click, std::nullopt);
    settle();
    EXPECT_EQ(statuses.at(click), "Not connected. Press a button to wake it.");
    EXPECT_TRUE(BluetoothTrainerLinkInternals::controllerLinks(*link).empty());
    // The controller entry is gone, yet the radio still counts the unit as linked: losing the
    // entry must not give the unit up at the radio.
    EXPECT_TRUE(radio->isLinked(click));
    // At one write per 3 s a surviving timer would add three writes here, so a count still at 5
    // shows that it stopped.
    pass(9.0);
    EXPECT_EQ(written(IDs::zwiftControllerChannel3).size(), 5u);
}

TEST_F(LinkFixture, ControllerStatusesForLockedSilentAndUnusableUnits)
{
    // `reply` is what the fake unit answers to the handshake, with nothing for silence. `usable`
    // set to false strips its characteristics, so the handshake has nowhere to go.
    struct Case {
        std::string name;
        std::optional<Data> reply;
        bool usable;
        std::string status;
    };
    const std::vector<Case> cases {
        {"locked", Data {0xFF, 0x03}, true, "Locked: open Zwift once to unlock it, or use the other unit."},
        {"silent", std::nullopt, true, "Not supported yet: no reply to the handshake."},
        {"no controller services", std::nullopt, false, "Locked to Zwift or unsupported firmware."},
    };
    for (const auto& c : cases) {
        auto unit = Devices::zwiftController(click, "Zwift Play", c.reply);
        if (!c.usable)
            unit.services[0].characteristics.clear();
        radio->add(unit);
        link->connectExtra(click, DeviceType::controller);
        settle();
        // The silent unit gets its status when the wait for a reply runs out, and 5.1 s is enough
        // for that.
        pass(5.1);
        EXPECT_EQ(statuses[click], c.status) << c.name;
        // The cases share one id, so each must let go of the unit before the next replaces it on
        // the radio.
        link->disconnectExtra(click, DeviceType::controller);
        settle();
    }
    // A late reply still clears the "not supported" status.
    radio->add(Devices::zwiftController(click, "Zwift Play", std::nullopt));
    link->connectExtra(click, DeviceType::controller);
    pass(6);
    radio->notify(click, std::string(IDs::zwiftControllerChannel4), rideOn);
    settle();
    EXPECT_FALSE(statuses.contains(click));
}

TEST_F(LinkFixture, OpenBikeControlIsToldTheAppAndSendsInputs)
{
    radio->add(Devices::openBikeControl(obc, "OBC Remote", true));
    link->connectExtra(obc, DeviceType::controller);
    settle();
    EXPECT_FALSE(statuses.contains(obc));
    const auto info = written(IDs::openBikeControlChannel3);
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(info[0], OpenBikeControl::appInfo("2.3.1"));
    // Both notifications are queued before a single settle(), so they are decoded in order against
    // the same pressed state. Together they must leave exactly one shift and one navigation input.
    radio->notify(obc, std::string(IDs::openBikeControlChannel1), bytes({0x01, 0x30, 0x01, 0x10, 0x01}));
    radio->notify(obc, std::string(IDs::openBikeControlChannel1), bytes({0x01, 0x30, 0x00, 0x10, 0x00, 0x11, 0x01}));
    settle();
    EXPECT_EQ(shifts, std::vector<ShiftInput> {ShiftInput::up()});
    EXPECT_EQ(navigation, std::vector<ControllerNavigation> {ControllerNavigation::down});

    // Without the app information characteristic it is fine without any write.
    radio->add(Devices::openBikeControl(elite, "OBC Mini", false));
    link->connectExtra(elite, DeviceType::controller);
    settle();
    EXPECT_FALSE(statuses.contains(elite));
    // The count covers both units. Still 1, from the first remote, means that the second was sent
    // nothing.
    EXPECT_EQ(written(IDs::openBikeControlChannel3).size(), 1u);
}

TEST_F(LinkFixture, RandomNotificationsOnEveryCharacteristicNeverCrash)
{
    std::mt19937 random(2718);
    // Lengths run from 0 to 23 bytes. About one byte in three is 0xFF, which sets every flag bit
    // and so announces more fields than a short message holds.
    const auto noise = [&random] {
        Data out(random() % 24);
        for (auto& b : out)
            b = random() % 3 == 0 ? std::uint8_t {0xFF} : static_cast<std::uint8_t>(random());
        return out;
    };
    auto unit = Devices::zwiftController(click, "Zwift Click", rideOn);
    unit.model = ZwiftController::Model::clickV2Right;
    radio->add(unit);
    radio->add(Devices::openBikeControl(obc, "OBC", true));
    radio->add(Devices::fecTrainer(tacx, "Tacx", BluetoothCharacteristic::write));
    auto echo = std::make_shared<std::optional<std::uint8_t>>();
    radio->add(Devices::sarisTrainer(hammer, "Hammer", echo));
    link->connectExtra(strap, DeviceType::heartRate);
    link->connectExtra(click, DeviceType::controller);
    link->connectExtra(obc, DeviceType::controller);
    // There is no disconnect between the trainers, so each later connect() also has to replace the
    // trainer before it while the noise has left its marks.
    for (const std::string& trainer : {kickr, tacx, hammer}) {
        link->connect(trainer);
        settle();
        for (int i = 0; i < 300; ++i) {
            // The subscriptions are asked for again in each round, since the link may have changed
            // them in the meantime.
            for (const auto& [id, characteristic] : radio->subscriptions())
                radio->notify(id, characteristic, noise());
            if (link->connectionState() == TrainerConnection::connected && i % 10 == 0) {
                try {
                    link->setErgTarget(static_cast<int>(random() % 600));
                } catch (const TrainerServiceError&) {
                    // fallback: a refusal while the link settles is fine: the noise must not break it.
                }
            }
            settle();
            pass(0.5);
        }
    }
    // Without this the checks below could pass by looking at nothing.
    EXPECT_GT(samples.size(), 100u);
    for (const auto& sample : samples) {
        EXPECT_LE(sample.powerWatts.value_or(0), 4000);
        EXPECT_LE(sample.cadenceRPM.value_or(0), 250);
    }
}

TEST(BluetoothLinkInTheCombinedService, JoinsTheANTPlusSideAndReportsTheTrainer)
{
    // The clock is declared first because the radio, the link and the lambdas refer to it: locals
    // go in reverse order, so it outlives them.
    ManualScheduler clock;
    Scheduler& timers = clock;
    auto radio = std::make_shared<FakeBluetoothTransport>(clock);
    radio->add(Devices::fecTrainer(tacx, "Tacx Neo", BluetoothCharacteristic::write));
    auto link = std::make_shared<BluetoothTrainerLink>(radio, timers, [&clock] { return clock.now(); });
    auto ant = std::make_shared<FakeTrainerService>();
    CombinedTrainerService combined(link, ant, [&clock] { return clock.now(); });
    std::vector<DiscoveredDevice> listed;
    auto token = combined.discovered().subscribe([&](const auto& list) { listed = list; });

    combined.startScan();
    radio->advertise(tacx, -55);
    clock.runDue();
    ASSERT_EQ(listed.size(), 2u); // the Bluetooth trainer and the fake ANT+ one
    EXPECT_EQ(listed[0].id, tacx);

    combined.connect(tacx);
    // One queued step can post the next, so the queue is run several times until the connection is
    // complete.
    for (int i = 0; i < 10; ++i)
        clock.runDue();
    EXPECT_EQ(combined.connectionState(), TrainerConnection::connected);
    EXPECT_EQ(combined.trainerProtocol(), "fec");
    EXPECT_EQ(combined.connectedDeviceIDs(), std::set<std::string> {tacx});
    combined.setErgTarget(180);
    // One write is the capabilities request from set-up, the other the target. The target goes out
    // inside setErgTarget(), with no further run of the queue.
    EXPECT_EQ(radio->writes(std::string(IDs::fecSend)).size(), 2u);
    EXPECT_TRUE(ant->ergTargets.empty());
}

} // namespace
} // namespace tarvik
