#include "devices/bluetooth/BluetoothTrainerLink.h"

#include "devices/bluetooth/tests/BluetoothLinkFixture.h"
#include "devices/bluetooth/testing/BluetoothTrainerLinkInternals.h"

namespace tarvik {
namespace {

// FTMS trainers.

TEST_F(LinkFixture, FTMSTrainerTakesControlAndBecomesReady)
{
    link->connect("6b9c3b1e-0a44-4c42-9e7b-2f6e6c1d0001");
    EXPECT_EQ(link->connectionState(), TrainerConnection::connecting);
    EXPECT_EQ(link->connectedTrainerID(), kickr);
    settle();
    EXPECT_EQ(link->connectionState(), TrainerConnection::connected);
    EXPECT_EQ(controlWrites(), (std::vector<Data> {bytes({0x00}), bytes({0x07})}));
    EXPECT_THAT(lines, Contains("trainer trainer wahoo connect"));
    EXPECT_THAT(lines, Contains("trainer trainer wahoo ready simulation=yes power=0-2000"));
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().first, "trainer_connected");
    EXPECT_EQ(events.back().second.at("protocol"), "ftms");
    EXPECT_EQ(events.back().second.at("family"), "wahoo");
    EXPECT_FALSE(link->trainerProtocol());
    EXPECT_EQ(link->connectedDeviceIDs(), std::set<std::string> {kickr});
    // Device Information and the FTMS feature land in the device report.
    const auto info = link->deviceInfo("6b9c3b1e-0a44-4c42-9e7b-2f6e6c1d0001");
    EXPECT_EQ(info.at("services"), "180a,1826");
    EXPECT_FALSE(info.empty());

    // Connecting again only republishes connected.
    const auto before = connections.size();
    link->connect(kickr);
    EXPECT_EQ(connections.size(), before + 1);
    EXPECT_EQ(connections.back(), TrainerConnection::connected);
}

TEST_F(LinkFixture, FTMSTargetsGradesPauseResumeAndEnd)
{
    connectTrainer();
    link->setErgTarget(200);
    settle();
    link->setSimulation(0.05);
    settle();
    link->pauseTraining();
    settle();
    link->resumeTraining();
    settle();
    link->endTraining();
    settle();
    EXPECT_EQ(controlWrites(), (std::vector<Data> {
                                   bytes({0x05, 0xC8, 0x00}),                         // 200 W
                                   bytes({0x11, 0x00, 0x00, 0xF4, 0x01, 0x00, 0x00}), // 5 %
                                   bytes({0x05, 0x00, 0x00}),                         // unload
                                   bytes({0x08, 0x02}),                               // pause
                                   bytes({0x07}),                                     // resume
                                   bytes({0x08, 0x01}),                               // stop
                                   bytes({0x01}),                                     // reset
                               }));
    EXPECT_THAT(lines, Contains("trainer erg 200W"));
    EXPECT_THAT(lines, Contains("trainer pause training"));
    EXPECT_THAT(lines, Contains("trainer resume training"));
    EXPECT_THAT(lines, Contains("trainer end training"));
}

TEST_F(LinkFixture, NewestTargetReplacesAQueuedOne)
{
    connectTrainer();
    link->setErgTarget(150);
    link->setErgTarget(160);
    link->setErgTarget(170);
    settle();
    EXPECT_EQ(controlWrites(), (std::vector<Data> {bytes({0x05, 0x96, 0x00}), bytes({0x05, 0xAA, 0x00})}));
}

TEST_F(LinkFixture, LostControlIsTakenBackAndTheTargetReplayed)
{
    connectTrainer();
    link->setErgTarget(180);
    settle();
    radio->clearRecords();
    radio->notify(kickr, std::string(IDs::fitnessMachineStatus), bytes({0xFF}));
    settle();
    EXPECT_EQ(controlWrites(), (std::vector<Data> {bytes({0x00}), bytes({0x07}), bytes({0x05, 0xB4, 0x00})}));
    EXPECT_EQ(link->connectionState(), TrainerConnection::connected);

    // The fourth loss in one session fails the trainer.
    for (int i = 0; i < 3; ++i) {
        radio->notify(kickr, std::string(IDs::fitnessMachineStatus), bytes({0xFF}));
        settle();
    }
    EXPECT_EQ(link->connectionState(), TrainerConnection::disconnected);
    EXPECT_TRUE(logged("code=control_taken"));
}

TEST_F(LinkFixture, ControlPointThatNeverAnswersIsRetriedOnceThenFailsTheTrainer)
{
    connectTrainer();
    answers->silent.insert(0x05);
    link->setErgTarget(220);
    settle();
    pass(4.9);
    EXPECT_EQ(controlWrites().size(), 1u);
    pass(0.2);
    EXPECT_EQ(controlWrites().size(), 2u);
    EXPECT_THAT(lines, Contains("trainer control command timed out"));
    pass(5.0);
    EXPECT_EQ(link->connectionState(), TrainerConnection::disconnected);
    EXPECT_EQ(link->connectionError(),
              "The trainer did not respond to a control command. Close other trainer apps, then reconnect.");
    EXPECT_TRUE(logged("trainer trainer wahoo failed stage=control code=command_timeout"));
    EXPECT_EQ(events.back().first, "trainer_failed");
    EXPECT_EQ(events.back().second.at("stage"), "control");
    // The failed trainer stays named, and can be connected again.
    EXPECT_EQ(link->connectedTrainerID(), kickr);
    answers->silent.clear();
    link->connect(kickr);
    EXPECT_FALSE(link->connectionError());
    settle();
    EXPECT_EQ(link->connectionState(), TrainerConnection::connected);
}

TEST_F(LinkFixture, RefusedRequestForControlFailsTheTrainerInTheRidersWords)
{
    answers->refusals[0x00] = 0x05;
    link->connect(kickr);
    settle();
    EXPECT_EQ(link->connectionState(), TrainerConnection::disconnected);
    ASSERT_TRUE(link->connectionError());
    EXPECT_FALSE(link->connectionError()->empty());
    EXPECT_TRUE(logged("stage=connect code=other"));
    EXPECT_EQ(radio->closes(kickr), 1);
}

TEST_F(LinkFixture, TrainerClosedByTheLinkIsDisconnectedOnceAndAConnectAtOnceIsNotUndone)
{
    // The link closes the failed trainer itself; the transport's report of that close is no news.
    answers->refusals[0x00] = 0x05;
    link->connect(kickr);
    connections.clear();
    settle();
    EXPECT_EQ(connections, std::vector<TrainerConnection> {TrainerConnection::disconnected});

    // A listener that connects again the moment the trainer fails: the report of the close comes
    // after that connect and must not reset it.
    answers->refusals.clear();
    connectTrainer();
    answers->silent.insert(0x05);
    bool retry = true;
    tokens.push_back(link->connection().subscribe([&](const TrainerConnection& c) {
        if (c != TrainerConnection::disconnected || !retry)
            return;
        retry = false;
        answers->silent.clear();
        link->connect(kickr);
    }));
    link->setErgTarget(220);
    connections.clear();
    pass(10.1);
    EXPECT_FALSE(retry);
    EXPECT_EQ(connections, (std::vector<TrainerConnection> {TrainerConnection::disconnected, TrainerConnection::connecting,
                                                            TrainerConnection::connected}));
    EXPECT_FALSE(link->connectionError());

    // The same for a trainer released and connected again at once.
    connections.clear();
    link->disconnectExtra(kickr, DeviceType::trainer);
    link->connect(kickr);
    settle();
    EXPECT_EQ(connections, (std::vector<TrainerConnection> {TrainerConnection::disconnected, TrainerConnection::connecting,
                                                            TrainerConnection::connected}));
    pass(20);
    EXPECT_EQ(link->connectionState(), TrainerConnection::connected);
}

TEST_F(LinkFixture, TrainerThatNeverConnectsTimesOutAfterFifteenSeconds)
{
    radio->peripheral(kickr)->answersConnect = false;
    link->connect(kickr);
    settle();
    pass(14.9);
    EXPECT_EQ(link->connectionState(), TrainerConnection::connecting);
    pass(0.2);
    EXPECT_EQ(link->connectionState(), TrainerConnection::disconnected);
    EXPECT_EQ(link->connectionError(), "Could not connect to the trainer within 15 seconds. Wake it up and try again.");
    EXPECT_TRUE(logged("code=connect_timeout"));
}

TEST_F(LinkFixture, StaleTimeOutOfAReplacedTrainerDoesNotFailTheNewOne)
{
    radio->peripheral(kickr)->answersConnect = false;
    radio->add(Devices::ftmsTrainer(elite, "DIRETO XR", answers));
    radio->peripheral(elite)->answersConnect = false;
    link->connect(kickr);
    pass(10);
    link->connect(elite);
    EXPECT_EQ(radio->closes(kickr), 1);
    pass(6);
    EXPECT_EQ(link->connectionState(), TrainerConnection::connecting);
    EXPECT_EQ(link->connectedTrainerID(), elite);
    pass(10);
    EXPECT_EQ(link->connectionState(), TrainerConnection::disconnected);
}

TEST_F(LinkFixture, RefusedOrMissingIdsAndCommandsWithoutATrainer)
{
    EXPECT_THROW(link->connect("not-a-uuid"), TrainerServiceError);
    EXPECT_THROW(link->connect("6B9C3B1E-0A44-4C42-9E7B-2F6E6C1D0FFF"), TrainerServiceError);
    try {
        link->setErgTarget(100);
        FAIL();
    } catch (const TrainerServiceError& error) {
        EXPECT_EQ(error.kind, TrainerServiceError::Kind::controlUnavailable);
    }
    link->connect(kickr);
    EXPECT_THROW(link->setErgTarget(100), TrainerServiceError); // still connecting
    EXPECT_TRUE(radio->writes().empty());

    // An unknown heart-rate monitor is remembered and tried again when the radio comes on.
    const std::string later = "6B9C3B1E-0A44-4C42-9E7B-2F6E6C1D0EEE";
    EXPECT_THROW(link->connectExtra(later, DeviceType::heartRate), TrainerServiceError);
    EXPECT_TRUE(BluetoothTrainerLinkInternals::deviceRoles(*link).at(later).contains(DeviceType::heartRate));
    radio->add(Devices::heartRateStrap(later, "Later"));
    radio->setRadio(FakeBluetoothTransport::Radio::off);
    settle();
    radio->setRadio(FakeBluetoothTransport::Radio::on);
    settle();
    EXPECT_TRUE(radio->connectedIDs().contains(later));
}

TEST_F(LinkFixture, TrainersWithoutUsableControlFailWithTheirCodes)
{
    struct Case {
        std::string name;
        std::function<void(FakeBluetoothTransport::Peripheral&)> change;
        std::string message;
        std::string code;
    };
    const std::vector<Case> cases {
        {"no trainer service", [](auto& p) { p.services = {{"180d", {}}}; }, "This device does not offer FTMS trainer control.", "no_ftms"},
        {"control point without indications",
         [](auto& p) { p.services[0].characteristics.back().properties = BluetoothCharacteristic::write; },
         "This trainer does not provide the FTMS data and controls needed for ERG workouts.", "no_ftms"},
        {"no indoor bike data", [](auto& p) { p.services[0].characteristics.erase(p.services[0].characteristics.begin() + 1); },
         "This trainer does not provide the FTMS data and controls needed for ERG workouts.", "no_ftms"},
        {"services unreadable", [](auto& p) { p.failsServiceDiscovery = true; }, "Could not read trainer services. Reconnect and try again.", "other"},
        {"controls unreadable", [](auto& p) { p.failsCharacteristicDiscovery = {"1826"}; },
         "Could not read trainer controls. Reconnect and try again.", "other"},
        {"subscription refused", [](auto& p) { p.refusesSubscription = {"2ad2"}; },
         "Could not subscribe to trainer updates. Reconnect and try again.", "other"},
        {"connection refused", [](auto& p) { p.refusesConnect = "Connection refused"; },
         "Could not connect to the trainer. Wake it up and try again.", "other"},
    };
    for (const auto& c : cases) {
        auto peripheral = Devices::ftmsTrainer(kickr, "KICKR", answers);
        c.change(peripheral);
        radio->add(peripheral);
        lines.clear();
        link->connect(kickr);
        settle();
        EXPECT_EQ(link->connectionState(), TrainerConnection::disconnected) << c.name;
        EXPECT_EQ(link->connectionError(), c.message) << c.name;
        EXPECT_TRUE(logged("code=" + c.code + ": ")) << c.name;
    }
}

TEST_F(LinkFixture, UnreadableControlAnswerFailsTheTrainer)
{
    connectTrainer();
    radio->notify(kickr, std::string(IDs::fitnessMachineControlPoint), std::nullopt);
    settle();
    EXPECT_EQ(link->connectionError(), "Could not read the trainer response. Reconnect and try again.");
}

TEST_F(LinkFixture, TrainerThatVanishesMidWriteIsDisconnectedWithoutFailure)
{
    connectTrainer();
    answers->silent.insert(0x05);
    link->setErgTarget(200);
    radio->drop(kickr, "The connection has timed out unexpectedly.");
    settle();
    EXPECT_EQ(link->connectionState(), TrainerConnection::disconnected);
    EXPECT_THAT(lines, Contains("bluetooth trainer wahoo disconnected: The connection has timed out unexpectedly."));
    EXPECT_EQ(link->connectedTrainerID(), kickr);
    pass(30);
    EXPECT_FALSE(link->connectionError());
    EXPECT_FALSE(logged("failed stage"));
}

TEST_F(LinkFixture, FTMSSetUpEdgeCases)
{
    // FTMS wins over FE-C; a second control point elsewhere is neither taken nor subscribed;
    // a 7-byte feature value leaves the simulation capability unknown.
    auto p = Devices::ftmsTrainer(kickr, "KICKR", answers);
    p.services.push_back(Devices::fecTrainer(tacx, "x", BluetoothCharacteristic::write).services[0]);
    p.services.push_back({"1818", {{"1818", "2ad9", BluetoothCharacteristic::write | BluetoothCharacteristic::indicate}}});
    p.values["2acc"] = Data {0, 0x40, 0, 0, 0x0C, 0x20, 0};
    radio->add(p);
    link->connect(kickr);
    settle();
    ASSERT_EQ(link->connectionState(), TrainerConnection::connected);
    EXPECT_FALSE(link->trainerProtocol());
    EXPECT_FALSE(BluetoothTrainerLinkInternals::ftmsControl(*link).session.capabilities.simulation);
    const auto& subscriptions = radio->subscriptions();
    EXPECT_EQ(std::count(subscriptions.begin(), subscriptions.end(), std::pair {kickr, std::string("2ad9")}), 1);
    for (const auto& w : radio->writes())
        EXPECT_EQ(w.characteristic, "2ad9");

    // Device Information is read once per connection, and again after a reconnect.
    const auto disReads = [&] {
        const auto& reads = radio->reads();
        return std::count(reads.begin(), reads.end(), std::pair {kickr, std::string("2a29")});
    };
    EXPECT_EQ(disReads(), 1);
    link->connect(kickr);
    settle();
    EXPECT_EQ(disReads(), 1);
    radio->drop(kickr, std::nullopt);
    settle();
    link->connect(kickr);
    settle();
    EXPECT_EQ(disReads(), 2);
}

TEST_F(LinkFixture, ControlPointWithoutIndicationsFailsBeforeAnythingIsSubscribed)
{
    auto p = Devices::ftmsTrainer(kickr, "KICKR", answers);
    p.services[0].characteristics.back().properties = BluetoothCharacteristic::write;
    radio->add(p);
    link->connect(kickr);
    settle();
    EXPECT_TRUE(radio->subscriptions().empty());
    EXPECT_TRUE(logged("code=no_ftms"));
}

TEST_F(LinkFixture, RolesOfADeviceAreReleasedOneByOne)
{
    connectTrainer();
    link->connectExtra(kickr, DeviceType::power);
    link->disconnectExtra(kickr, DeviceType::trainer);
    settle();
    EXPECT_EQ(link->connectionState(), TrainerConnection::disconnected);
    EXPECT_FALSE(link->connectedTrainerID());
    EXPECT_EQ(radio->closes(kickr), 0);
    EXPECT_TRUE(radio->connectedIDs().contains(kickr));
    EXPECT_EQ(BluetoothTrainerLinkInternals::deviceRoles(*link).at(kickr), std::set<DeviceType> {DeviceType::power});
    link->disconnectExtra(kickr, DeviceType::power);
    EXPECT_EQ(radio->closes(kickr), 1);
    EXPECT_EQ(link->logName(kickr), "device wahoo");
}

TEST_F(LinkFixture, TrainerCyclingPowerCountsOnlyUntilIndoorBikeDataCarriesPower)
{
    auto p = Devices::ftmsTrainer(kickr, "KICKR", answers);
    p.services.push_back({"1818", {{"1818", "2a63", BluetoothCharacteristic::notify}}});
    radio->add(p);
    connectTrainer();
    radio->notify(kickr, "2a63", bytes({0x00, 0x00, 0xFA, 0x00})); // 250 W
    settle();
    ASSERT_EQ(samples.size(), 1u);
    EXPECT_EQ(samples.back().powerWatts, 250);
    radio->notify(kickr, "2ad2", Devices::indoorBikeData(30, 90, 200));
    radio->notify(kickr, "2a63", bytes({0x00, 0x00, 0xFA, 0x00}));
    settle();
    EXPECT_EQ(samples.size(), 2u);
    EXPECT_EQ(samples.back().powerWatts, 200);
}

} // namespace
} // namespace tarvik
