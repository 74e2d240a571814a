/*
 * Drives TrainerConnector against a fake service that records scans and connects, then checks what
 * gets reconnected and when the scan ends. Tests usually remember devices first, because start()
 * reads the store, and then publish device lists by hand to trigger the rest. Everything runs on
 * one thread, so results are asserted right after the call that causes them. A separate table test
 * covers pairingNote.
 */
#include "devices/TrainerConnector.h"

#include "devices/DemoDeviceTrainerService.h"
#include "devices/FakeTrainerService.h"
#include "devices/TrainerServiceError.h"
#include "foundation/Error.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "testing/ManualScheduler.h"
#include "testing/ScriptedKeyValueStore.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using Pair = FakeTrainerService::Pair;

// Counts what the connector asks for and can refuse trainer connects.
class ScriptedTrainer final : public FakeTrainerService {
public:
    int scanStarts = 0;
    // Number of upcoming connect calls to refuse; each refusal uses one up, after which connects
    // succeed again.
    int failingConnects = 0;
    std::vector<std::string> connects;
    std::vector<Pair> extraAttempts;

    // Not forwarded to the base class, so a scan brings up no devices by itself; they appear when
    // a test calls list().
    void startScan() override { ++scanStarts; }
    void connect(const std::string& id) override
    {
        // Recorded before the refusal below, so failed attempts count as well as successful ones.
        connects.push_back(id);
        if (failingConnects > 0) {
            --failingConnects;
            throw TrainerServiceError(TrainerServiceError::Kind::unknownDevice);
        }
        // Forwarding moves the fake's connection state, which the connector watches to decide
        // whether the scan may end.
        FakeTrainerService::connect(id);
    }
    void connectExtra(const std::string& id, DeviceType role) override
    {
        // Holds every attempt, including those the base class refuses for an id in unknownDevices;
        // extras holds only the successful ones.
        extraAttempts.emplace_back(id, role);
        FakeTrainerService::connectExtra(id, role);
    }

    // Publishes `ids` as the complete current list, replacing the previous one. The ids are taken
    // by value so that each string can be moved into its device.
    void list(std::vector<std::string> ids)
    {
        std::vector<DiscoveredDevice> devices;
        for (auto& id : ids)
            devices.push_back(DiscoveredDevice {std::move(id), "Device", {}, std::nullopt});
        discoveryPublisher.send(std::move(devices));
    }
};

// Built anew for each test, so remembered devices never carry over. `store` must stay declared
// before `devices`, which is initialised from it.
struct ConnectorTest : testing::Test {
    std::shared_ptr<InMemoryKeyValueStore> store = std::make_shared<InMemoryKeyValueStore>();
    LocalRememberedDevicesRepository devices {store};
    std::shared_ptr<ScriptedTrainer> trainer = std::make_shared<ScriptedTrainer>();

    TrainerConnector make(bool scansWithNothingRemembered = true) { return TrainerConnector(trainer, devices, scansWithNothingRemembered); }

    // Roles remembered this way count as active until setActive turns them off.
    void remember(const std::string& id, std::set<DeviceType> roles) { devices.rememberDetected(id, "Device", roles); }
};

// Extras are tried inside start(), before any list is published, so an id that answers needs no
// discovery.
TEST_F(ConnectorTest, AnExtraThatCanBeReachedAtOnceConnectsDuringStart)
{
    remember("H1", {DeviceType::heartRate});
    TrainerConnector connector(trainer, devices, false);
    connector.start();
    EXPECT_EQ(trainer->extras, (std::vector<Pair> {{"H1", DeviceType::heartRate}}));
    // The id keeps its entry with an empty set, which is why at() does not throw here.
    EXPECT_TRUE(connector.pendingExtras().at("H1").empty());
    // Nothing is missing: the scan ends when the connection state arrives.
    EXPECT_FALSE(connector.isScanning());
    EXPECT_EQ(trainer->scanStarts, 1);
    EXPECT_EQ(trainer->scanStops, 1);
}

TEST_F(ConnectorTest, AnExtraNoLongerActiveIsDroppedWhenListedWithoutAConnect)
{
    remember("P1", {DeviceType::power});
    // Makes connectExtra fail during start(), leaving the role pending and the scan running.
    trainer->unknownDevices = {"P1"};
    TrainerConnector connector(trainer, devices, false);
    connector.start();
    ASSERT_TRUE(connector.pendingExtras().at("P1").contains(DeviceType::power));
    EXPECT_TRUE(connector.isScanning());

    // The store changes behind the running connector, so the role can be dropped only if its
    // activity is looked up again when the list arrives.
    devices.setActive("P1", DeviceType::power, false);
    // Forgets the attempt made by start(), so that the check below sees only what the list causes.
    trainer->extraAttempts.clear();
    trainer->list({"P1"});
    EXPECT_TRUE(trainer->extraAttempts.empty());
    EXPECT_TRUE(connector.pendingExtras().at("P1").empty());
    EXPECT_FALSE(connector.isScanning());
}

// Leaves two things missing and supplies them one at a time: the scan may end only after both are
// connected.
TEST_F(ConnectorTest, AnExtraThatFailsStaysPendingUntilAListedDeviceConnects)
{
    remember("T1", {DeviceType::trainer});
    remember("C1", {DeviceType::cadence});
    trainer->unknownDevices = {"C1"};
    TrainerConnector connector(trainer, devices, false);
    connector.start();
    trainer->list({"T1"});
    EXPECT_EQ(trainer->connectionState(), TrainerConnection::connected);
    // The trainer is connected but the cadence sensor is missing: keep scanning.
    EXPECT_TRUE(connector.isScanning());

    // C1 is listed now but still refuses, so being listed must not count as being connected.
    trainer->list({"T1", "C1"});
    EXPECT_TRUE(connector.isScanning());
    trainer->unknownDevices.clear();
    // The same list again, but C1 can be reached this time, which completes the set and ends the
    // scan.
    trainer->list({"T1", "C1"});
    EXPECT_FALSE(connector.isScanning());
    EXPECT_EQ(trainer->scanStops, 1);
    EXPECT_EQ(trainer->extras, (std::vector<Pair> {{"C1", DeviceType::cadence}}));
}

TEST_F(ConnectorTest, AFailedTrainerConnectIsTriedAgainOnTheNextListOtherwiseOnlyOnce)
{
    remember("T1", {DeviceType::trainer});
    trainer->failingConnects = 1;
    TrainerConnector connector(trainer, devices, false);
    connector.start();
    // Unlike extras, the trainer is not tried during start(); it waits until a list contains its
    // id.
    EXPECT_TRUE(trainer->connects.empty());

    trainer->list({"X"});
    EXPECT_TRUE(trainer->connects.empty());
    // The first list uses up the one refusal and the second connects, which gives two recorded
    // attempts for T1.
    trainer->list({"T1"});
    trainer->list({"T1"});
    EXPECT_EQ(trainer->connects, (std::vector<std::string> {"T1", "T1"}));
    EXPECT_EQ(trainer->connectionState(), TrainerConnection::connected);
    EXPECT_FALSE(connector.isScanning());

    // A trainer that drops later is not reconnected by the connector.
    trainer->disconnectExtra("T1", DeviceType::trainer);
    // T1 is listed again after the release, yet the count stays at 2 because the successful
    // attempt was the last of this run.
    trainer->list({"T1"});
    EXPECT_EQ(trainer->connects.size(), 2u);
}

// One id can hold both kinds of role, and each follows its own path: power connects during
// start(), the trainer role once K1 is listed.
TEST_F(ConnectorTest, ADeviceRememberedAsTrainerAndPowerMeterIsConnectedInBothRoles)
{
    remember("K1", {DeviceType::trainer, DeviceType::power});
    TrainerConnector connector(trainer, devices, false);
    connector.start();
    EXPECT_EQ(trainer->extras, (std::vector<Pair> {{"K1", DeviceType::power}}));
    EXPECT_TRUE(trainer->connects.empty());
    trainer->list({"K1"});
    EXPECT_EQ(trainer->connects, (std::vector<std::string> {"K1"}));
}

TEST_F(ConnectorTest, EveryActiveControllerIsPending)
{
    remember("Z1", {DeviceType::controller});
    remember("Z2", {DeviceType::controller});
    // Both controllers refuse, so they stay pending where the test can see them; neither may
    // displace the other.
    trainer->unknownDevices = {"Z1", "Z2"};
    TrainerConnector connector(trainer, devices, false);
    connector.start();
    EXPECT_TRUE(connector.pendingExtras().at("Z1").contains(DeviceType::controller));
    EXPECT_TRUE(connector.pendingExtras().at("Z2").contains(DeviceType::controller));
}

TEST_F(ConnectorTest, StopEndsTheScanOnceAndTheSubscriptions)
{
    remember("T1", {DeviceType::trainer});
    TrainerConnector connector(trainer, devices, false);
    connector.start();
    // Without a running scan, the single stop counted below would prove nothing.
    ASSERT_TRUE(connector.isScanning());
    connector.stop();
    // A repeated stop() must not stop the service's scan again, as the connector ends only a scan
    // it started itself.
    connector.stop();
    EXPECT_EQ(trainer->scanStops, 1);
    EXPECT_EQ(trainer->discoveryPublisher.subscriberCount(), 0u);
    EXPECT_EQ(trainer->connectionPublisher.subscriberCount(), 0u);
    // With the subscriptions gone, even the remembered trainer being listed causes no connect.
    trainer->list({"T1"});
    EXPECT_TRUE(trainer->connects.empty());
}

TEST_F(ConnectorTest, WithNothingRemembered)
{
    {
        // With the flag off there is nothing to look for: no scan, no subscription, and so nothing
        // for stop() to end.
        TrainerConnector connector(trainer, devices, false);
        connector.start();
        EXPECT_EQ(trainer->scanStarts, 0);
        EXPECT_EQ(trainer->discoveryPublisher.subscriberCount(), 0u);
        connector.stop();
        EXPECT_EQ(trainer->scanStops, 0);
    }
    // With the flag on, the scan is started and ended within start(), as nothing is missing. The
    // discovery subscription remains. The counts of 1 belong to this connector alone, since the
    // first left both at 0.
    TrainerConnector connector(trainer, devices, true);
    connector.start();
    EXPECT_EQ(trainer->scanStarts, 1);
    EXPECT_EQ(trainer->scanStops, 1);
    EXPECT_FALSE(connector.isScanning());
    EXPECT_EQ(trainer->discoveryPublisher.subscriberCount(), 1u);
}

// Reads and writes both fail here, and the result matches an empty store with the flag on: one
// scan start, already ended when start() returns.
TEST_F(ConnectorTest, AFailingStoreCountsAsNothingRemembered)
{
    auto broken = std::make_shared<ScriptedKeyValueStore>();
    broken->failsReads = broken->failsWrites = true;
    TrainerConnector connector(trainer, LocalRememberedDevicesRepository(broken), true);
    EXPECT_NO_THROW(connector.start());
    EXPECT_EQ(trainer->scanStarts, 1);
    EXPECT_FALSE(connector.isScanning());
}

TEST_F(ConnectorTest, RemembersDemoDevicesLikeRealOnes)
{
    ManualScheduler scheduler;
    store->write(DemoDeviceTrainerService::settingsKey, "true");
    // Wraps the scripted trainer and shares the fixture's store, so the connector sees demo
    // devices through the same contract.
    auto demo = std::make_shared<DemoDeviceTrainerService>(trainer, store, devices, scheduler);
    remember("velmora-demo-trainer", {DeviceType::trainer});
    remember("velmora-demo-heartRate", {DeviceType::heartRate});
    TrainerConnector connector(demo, devices, true);
    // No list() call follows: the demo trainer and the heart-rate extra are both connected by the
    // time start() returns.
    connector.start();
    EXPECT_TRUE(demo->demoTrainer());
    EXPECT_EQ(demo->activeDemoExtras(), (std::set<DeviceType> {DeviceType::heartRate}));
    EXPECT_FALSE(connector.isScanning());
}

// The first row gets the note; the others each break one condition: another role, an added trainer
// service (1826), an ANT+ id, a demo id, or no 1818 among the services.
TEST(PairingNote, OnlyForBluetoothPowerDevicesOfferedAsTrainers)
{
    struct Case {
        DiscoveredDevice device;
        DeviceType role;
        bool note;
    };
    const Case cases[] = {
        {{"0A1B", "Power", {"1818"}, std::nullopt}, DeviceType::trainer, true},
        {{"0A1B", "Power", {"1818"}, std::nullopt}, DeviceType::power, false},
        {{"0A1B", "Kickr", {"1818", "1826"}, std::nullopt}, DeviceType::trainer, false},
        {{"ant:11:5:1", "Power", {"1818"}, std::nullopt}, DeviceType::trainer, false},
        {{"velmora-demo-power", "Demo Power Meter", {"1818"}, std::nullopt}, DeviceType::trainer, false},
        {{"0A1B", "Strap", {"180d"}, std::nullopt}, DeviceType::trainer, false},
    };
    for (const auto& [device, role, note] : cases) {
        const auto text = pairingNote(device, role);
        EXPECT_EQ(text.has_value(), note) << device.id << " " << toString(role);
        // A failed EXPECT does not leave the loop, so the text is read only when there is one.
        if (text) {
            EXPECT_EQ(*text, "Checks for trainer control on connect");
        }
    }
}

} // namespace
} // namespace tarvik
