#include "devices/bluetooth/BluetoothTrainerLink.h"

#include "devices/FakeTrainerService.h"
#include "devices/ant/CombinedTrainerService.h"
#include "devices/TrainerServiceError.h"
#include "devices/bluetooth/BluetoothIDs.h"
#include "devices/bluetooth/testing/BluetoothTestDevices.h"
#include "foundation/ManualScheduler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

namespace tarvik {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using IDs = BluetoothIDs;
using Devices = BluetoothTestDevices;

const std::string kickr = "6B9C3B1E-0A44-4C42-9E7B-2F6E6C1D0001";
const std::string strap = "6B9C3B1E-0A44-4C42-9E7B-2F6E6C1D0002";
const std::string tacx = "6B9C3B1E-0A44-4C42-9E7B-2F6E6C1D0003";
const std::string hammer = "6B9C3B1E-0A44-4C42-9E7B-2F6E6C1D0004";
const std::string click = "6B9C3B1E-0A44-4C42-9E7B-2F6E6C1D0005";
const std::string obc = "6B9C3B1E-0A44-4C42-9E7B-2F6E6C1D0006";
const std::string elite = "6B9C3B1E-0A44-4C42-9E7B-2F6E6C1D0007";

Data bytes(std::initializer_list<std::uint8_t> list)
{
    return Data(list);
}

std::string formatUuid(int n)
{
    const std::string digits = std::to_string(n);
    return "6B9C3B1E-0A44-4C42-9E7B-" + std::string(12 - digits.size(), '0') + digits;
}

struct LinkFixture : ::testing::Test {
    ManualScheduler clock;
    Scheduler& timers = clock;
    std::shared_ptr<FakeBluetoothTransport> radio = std::make_shared<FakeBluetoothTransport>(clock);
    std::shared_ptr<Devices::FTMSAnswers> answers = std::make_shared<Devices::FTMSAnswers>();
    std::vector<std::string> lines;
    std::vector<std::pair<std::string, std::map<std::string, std::string>>> events;
    std::unique_ptr<BluetoothTrainerLink> link;
    std::vector<TrainerConnection> connections;
    std::vector<TrainerSample> samples;
    std::vector<ShiftInput> shifts;
    std::vector<ControllerNavigation> navigation;
    TrainerService::ControllerStatuses statuses;
    std::vector<Subscription> tokens;

    void SetUp() override
    {
        radio->add(Devices::ftmsTrainer(kickr, "KICKR CORE 1A2B", answers));
        radio->add(Devices::heartRateStrap(strap, "HRM-Pro"));
        make();
    }
    void make()
    {
        link = std::make_unique<BluetoothTrainerLink>(
            radio, timers, [this] { return clock.now(); },
            [this](std::string_view area, const std::string& line) { lines.push_back(std::string(area) + " " + line); },
            [this](const std::string& event, const auto& properties) { events.emplace_back(event, properties); },
            std::string("2.3.1"));
        tokens.push_back(link->connection().subscribe([this](const TrainerConnection& c) { connections.push_back(c); }));
        tokens.push_back(link->samples().subscribe([this](const TrainerSample& s) { samples.push_back(s); }));
        tokens.push_back(link->shiftInputs().subscribe([this](const ShiftInput& s) { shifts.push_back(s); }));
        tokens.push_back(link->navigationInputs().subscribe([this](const ControllerNavigation& n) { navigation.push_back(n); }));
        tokens.push_back(link->controllerStatuses().subscribe([this](const auto& s) { statuses = s; }));
    }
    void settle()
    {
        for (int i = 0; i < 20; ++i)
            clock.runDue();
    }
    void pass(double seconds)
    {
        clock.advance(seconds);
        settle();
    }
    std::vector<Data> written(std::string_view characteristic) const
    {
        std::vector<Data> out;
        for (const auto& w : radio->writes(std::string(characteristic)))
            out.push_back(w.bytes);
        return out;
    }
    std::vector<Data> controlWrites() const { return written(IDs::fitnessMachineControlPoint); }
    void connectTrainer(const std::string& id = kickr)
    {
        link->connect(id);
        settle();
        ASSERT_EQ(link->connectionState(), TrainerConnection::connected) << (lines.empty() ? "" : lines.back());
        radio->clearRecords();
    }
    bool logged(std::string_view fragment) const
    {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
    }
};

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
                                   bytes({0x05, 0xC8, 0x00}),                               // 200 W
                                   bytes({0x11, 0x00, 0x00, 0xF4, 0x01, 0x00, 0x00}),       // 5 %
                                   bytes({0x05, 0x00, 0x00}),                               // unload
                                   bytes({0x08, 0x02}),                                     // pause
                                   bytes({0x07}),                                           // resume
                                   bytes({0x08, 0x01}),                                     // stop
                                   bytes({0x01}),                                           // reset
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
    EXPECT_TRUE(link->deviceRoles().at(later).contains(DeviceType::heartRate));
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
    EXPECT_FALSE(link->ftmsControl().session.capabilities.simulation);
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
    EXPECT_EQ(link->deviceRoles().at(kickr), std::set<DeviceType> {DeviceType::power});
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
    EXPECT_FALSE(samples[0].sources.power);
    EXPECT_FALSE(samples[0].sources.cadence);
    EXPECT_EQ(samples[0].heartRateBPM, 120);
}

TEST_F(LinkFixture, MalformedNotificationsAreDroppedWithoutHarm)
{
    connectTrainer();
    link->connectExtra(strap, DeviceType::heartRate);
    settle();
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
        link->startScan();
        FAIL();
    } catch (const TrainerServiceError& error) {
        EXPECT_EQ(error.kind, TrainerServiceError::Kind::bluetoothDenied);
    }
    radio->setRadio(FakeBluetoothTransport::Radio::on);
    settle();
    EXPECT_TRUE(radio->scanning());

    std::vector<DiscoveredDevice> listed;
    tokens.push_back(link->discovered().subscribe([&](const auto& list) { listed = list; }));
    radio->advertise(kickr, -60);
    radio->advertise(kickr, -80);
    settle();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].name, "KICKR CORE 1A2B");
    EXPECT_EQ(listed[0].rssi, -65);

    // A device rotating its random address turns up under ever new ids.
    for (int i = 0; i < 500; ++i) {
        auto p = Devices::heartRateStrap(formatUuid(i), "Rotating");
        radio->add(p);
        radio->advertise(p.id, -70);
    }
    settle();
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
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0][2], 0x4F);   // acknowledged data
    EXPECT_EQ(frames[0][4], 0x46);   // the capabilities request
    EXPECT_TRUE(radio->writes()[0].withResponse);

    link->setErgTarget(250);
    settle();
    const auto after = written(IDs::fecSend);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[1][4], 49);                  // target power page
    EXPECT_EQ(after[1][10], 0xE8);                // 1000 quarter watts
    EXPECT_EQ(after[1][11], 0x03);

    // The general page with its heart-rate source bits at "invalid": byte 6 is no heart rate.
    auto noSource = generalPage;
    noSource[7] = 0x00;
    radio->notify(tacx, std::string(IDs::fecReceive), Devices::fecFrame(5, noSource));
    settle();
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
    EXPECT_FALSE(samples[0].powerWatts);
    EXPECT_EQ(samples[1].powerWatts, 200);
    EXPECT_EQ(samples[1].cadenceRPM, 90);

    // Frames that do not read are counted and sampled into the log.
    for (int i = 0; i < 5; ++i)
        radio->notify(tacx, std::string(IDs::fecReceive), bytes({0x00, 0x01}));
    settle();
    EXPECT_THAT(lines, Contains("trainer fe-c frame dropped (3 so far): no sync byte (0x00)"));
    EXPECT_FALSE(logged("(4 so far)"));
    EXPECT_EQ(link->connectionState(), TrainerConnection::connected);
}

TEST_F(LinkFixture, FECSendWithoutAnswersDrainsTheQueueAtOnce)
{
    radio->add(Devices::fecTrainer(tacx, "Tacx Flux", BluetoothCharacteristic::writeWithoutResponse));
    link->configureRider(75, 9);
    link->connect(tacx);
    settle();
    const auto frames = written(IDs::fecSend);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0][4], 55); // the rider's weights first
    EXPECT_EQ(frames[1][4], 0x46);
    EXPECT_FALSE(radio->writes()[0].withResponse);
}

TEST_F(LinkFixture, FECServiceWithoutItsChannelsFails)
{
    auto p = Devices::fecTrainer(tacx, "Tacx", BluetoothCharacteristic::read);
    radio->add(p);
    link->connect(tacx);
    settle();
    EXPECT_EQ(link->connectionError(), "This trainer does not provide the FE-C data and controls needed for ERG workouts.");
    EXPECT_TRUE(logged("code=no_fec"));
}

// Saris vendor control.

struct SarisFixture : LinkFixture {
    std::shared_ptr<std::optional<std::uint8_t>> echoMode = std::make_shared<std::optional<std::uint8_t>>();
    void SetUp() override
    {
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
    EXPECT_EQ(commands(), (std::vector<Data> {bytes({0x00, 0x10, 0x01, 0xFA, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00})}));
    EXPECT_THAT(lines, Contains("trainer saris erg 250W"));
    EXPECT_TRUE(logged("saris trainer resp=0x1 mode=power 250 0 status=ok"));
    pass(1);
    link->setErgTarget(250);
    link->setErgTarget(40000);
    settle();
    EXPECT_EQ(commands().size(), 1u); // cooling down
    pass(2.1);
    ASSERT_EQ(commands().size(), 2u);
    EXPECT_EQ(commands()[1], bytes({0x00, 0x10, 0x01, 0xFF, 0x7F, 0x00, 0x00, 0x00, 0x00, 0x00}));

    pass(3);
    link->pauseTraining();
    settle();
    EXPECT_EQ(commands().back(), bytes({0x00, 0x10, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}));
    pass(3);
    link->resumeTraining();
    pass(3);
    EXPECT_EQ(commands().size(), 3u); // resuming writes nothing until the next target
    link->setSimulation(0.04);
    settle();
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
    EXPECT_EQ(commands().size(), 4u);
    EXPECT_THAT(lines, Contains("trainer saris erg 210W"));
}

TEST_F(SarisFixture, ServiceWithoutTheControlFails)
{
    auto p = Devices::sarisTrainer(hammer, "Saris H3", echoMode);
    p.services[0].characteristics[0].properties = BluetoothCharacteristic::notify;
    radio->add(p);
    link->connect(hammer);
    settle();
    EXPECT_EQ(link->connectionError(), "This trainer does not provide the Saris controls needed for ERG workouts.");
    EXPECT_THAT(lines, Contains("trainer trainer saris no saris control, chars ca31a533-a858-4dc7-a650-fdeb6dad4c14(n)"));
    EXPECT_TRUE(logged("code=no_saris"));
}

// Handlebar controllers.

const Data rideOn(ZwiftController::rideOn.begin(), ZwiftController::rideOn.end());

TEST_F(LinkFixture, ZwiftClickIsHandshakenUnlockedAndKeptAlive)
{
    auto unit = Devices::zwiftController(click, "Zwift Click", rideOn);
    unit.model = ZwiftController::Model::clickV2Left;
    radio->add(unit);
    radio->knows(click);
    link->connectExtra(click, DeviceType::controller);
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
    EXPECT_EQ(written(IDs::zwiftControllerChannel3).size(), 4u);

    // A repeated set-up keeps the first entry: no second handshake, no second keep-alive.
    radio->rediscover(click);
    settle();
    pass(3.0);
    EXPECT_EQ(written(IDs::zwiftControllerChannel3).size(), 5u);

    radio->notify(click, std::string(IDs::zwiftControllerChannel2), bytes({0x37, 0x08, 0x00, 0x10, 0x01}));
    settle();
    EXPECT_EQ(shifts, std::vector<ShiftInput> {ShiftInput::up()});

    // It drops and is asked to reconnect, but sleeps: the keep-alive stops with the entry.
    radio->peripheral(click)->answersConnect = false;
    radio->drop(click, std::nullopt);
    settle();
    EXPECT_EQ(statuses.at(click), "Not connected. Press a button to wake it.");
    EXPECT_TRUE(link->controllerLinks().empty());
    EXPECT_TRUE(radio->isLinked(click));
    pass(9.0);
    EXPECT_EQ(written(IDs::zwiftControllerChannel3).size(), 5u);
}

TEST_F(LinkFixture, ControllerStatusesForLockedSilentAndUnusableUnits)
{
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
        pass(5.1);
        EXPECT_EQ(statuses[click], c.status) << c.name;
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
    EXPECT_EQ(written(IDs::openBikeControlChannel3).size(), 1u);
}

TEST_F(LinkFixture, RandomNotificationsOnEveryCharacteristicNeverCrash)
{
    std::mt19937 random(2718);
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
    for (const std::string& trainer : {kickr, tacx, hammer}) {
        link->connect(trainer);
        settle();
        for (int i = 0; i < 300; ++i) {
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
    EXPECT_GT(samples.size(), 100u);
    for (const auto& sample : samples) {
        EXPECT_LE(sample.powerWatts.value_or(0), 4000);
        EXPECT_LE(sample.cadenceRPM.value_or(0), 250);
    }
}

TEST(BluetoothLinkInTheCombinedService, JoinsTheANTPlusSideAndReportsTheTrainer)
{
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
    for (int i = 0; i < 10; ++i)
        clock.runDue();
    EXPECT_EQ(combined.connectionState(), TrainerConnection::connected);
    EXPECT_EQ(combined.trainerProtocol(), "fec");
    EXPECT_EQ(combined.connectedDeviceIDs(), std::set<std::string> {tacx});
    combined.setErgTarget(180);
    EXPECT_EQ(radio->writes(std::string(IDs::fecSend)).size(), 2u);
    EXPECT_TRUE(ant->ergTargets.empty());
}

} // namespace
} // namespace tarvik
