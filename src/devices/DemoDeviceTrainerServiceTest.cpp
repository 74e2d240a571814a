/*
 * Runs the demo wrapper against a fake physical service, an in-memory store and a scheduler moved
 * by hand, so the tests decide when a second passes. The fixture collects published samples,
 * connection states and device lists in order, and tests clear those vectors to see what a single
 * step publishes. Noise is replaced by the middle of its range except in the noise test, so the
 * expected power follows a plain recurrence. Where the physical side must refuse a connection or
 * the store must fail, a test builds a further service of its own.
 */
#include "devices/DemoDeviceTrainerService.h"

#include "devices/FakeTrainerService.h"
#include "devices/TrainerServiceError.h"
#include "foundation/Error.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "testing/ManualScheduler.h"
#include "testing/ScriptedKeyValueStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace tarvik {
namespace {

using Pair = FakeTrainerService::Pair;

// A physical side whose scan and trainer release can be made to fail.
class PhysicalService final : public FakeTrainerService {
public:
    bool scanFails = false;
    bool releaseFails = false;

    void startScan() override
    {
        if (scanFails)
            throw TrainerServiceError(TrainerServiceError::Kind::bluetoothUnavailable);
        FakeTrainerService::startScan();
    }
    void disconnectExtra(const std::string& id, DeviceType role) override
    {
        // Throws before the fake does anything, so the fake still reports the trainer as held
        // afterwards.
        if (releaseFails)
            throw TrainerServiceError(TrainerServiceError::Kind::controlUnavailable);
        FakeTrainerService::disconnectExtra(id, role);
    }
};

// Every draw at the middle of its range: no noise, cadence 86 rpm.
double middle(double low, double high)
{
    return (low + high) / 2;
}

// The service is built by make() and not with the fixture, so a test can first prepare the store,
// the physical side or `uniform`. Members are destroyed in reverse order: the tokens end before
// the vectors their callbacks write to, and the service before the scheduler it runs on.
struct DemoTest : testing::Test {
    ManualScheduler scheduler {Date(700'000'000)};
    std::shared_ptr<InMemoryKeyValueStore> store = std::make_shared<InMemoryKeyValueStore>();
    LocalRememberedDevicesRepository devices {store};
    std::shared_ptr<PhysicalService> physical = std::make_shared<PhysicalService>();
    DemoDeviceTrainerService::Uniform uniform = middle;
    std::unique_ptr<DemoDeviceTrainerService> demo;

    std::vector<TrainerSample> samples;
    std::vector<TrainerConnection> states;
    std::vector<std::vector<DiscoveredDevice>> lists;
    std::vector<Subscription> tokens;

    void make(bool demoOn)
    {
        // The constructor reads the switch once, so it has to be in the store before the service
        // is built.
        store->write(DemoDeviceTrainerService::settingsKey, demoOn ? "true" : "false");
        demo = std::make_unique<DemoDeviceTrainerService>(physical, store, devices, scheduler, uniform);
        // Samples are not replayed, so `samples` starts empty. The other two publishers are:
        // `states` and `lists` each begin with the value current at this point.
        tokens.push_back(demo->samples().subscribe([this](const TrainerSample& sample) { samples.push_back(sample); }));
        tokens.push_back(demo->connection().subscribe([this](const TrainerConnection& state) { states.push_back(state); }));
        tokens.push_back(demo->discovered().subscribe([this](const auto& list) { lists.push_back(list); }));
    }

    static std::vector<std::string> ids(const std::vector<DiscoveredDevice>& list)
    {
        std::vector<std::string> out;
        for (const auto& device : list)
            out.push_back(device.id);
        return out;
    }
};

TEST_F(DemoTest, TheSwitchIsOnOnlyForTheExactStoredTextTrue)
{
    // An absent text stands for a missing key. Case and spaces count, so "TRUE" and " true" leave
    // the demo off.
    for (const auto& [stored, on] : std::vector<std::pair<std::optional<std::string>, bool>> {
             {"true", true}, {"false", false}, {"TRUE", false}, {" true", false}, {std::nullopt, false}}) {
        if (stored)
            store->write(DemoDeviceTrainerService::settingsKey, *stored);
        else
            store->remove(DemoDeviceTrainerService::settingsKey);
        // Each case needs a new service, because the stored text is read only during construction.
        DemoDeviceTrainerService service(physical, store, devices, scheduler, uniform);
        EXPECT_EQ(service.demoEnabled(), on) << stored.value_or("(absent)");
    }
}

TEST_F(DemoTest, DiscoveryListsThePhysicalDevicesThenTheFourDemoDevices)
{
    // Sent before the service exists, so the list can reach it only through the replay on
    // subscribing.
    physical->discoveryPublisher.send({{"A1", "Kickr", {"1826"}, -50}, {"ant:17:1:5", "HRM", {"180d"}, std::nullopt}});
    make(true);

    const std::vector<DiscoveredDevice> expected {
        {"A1", "Kickr", {"1826"}, -50},
        {"ant:17:1:5", "HRM", {"180d"}, std::nullopt},
        {"velmora-demo-trainer", "Demo Trainer", {"1826"}, -45},
        {"velmora-demo-heartRate", "Demo Heart Rate Monitor", {"180d"}, -45},
        {"velmora-demo-power", "Demo Power Meter", {"1818"}, -45},
        {"velmora-demo-cadence", "Demo Cadence Sensor", {"1816"}, -45},
    };
    // Must stop the test here if it fails, since back() on an empty vector is undefined.
    ASSERT_FALSE(lists.empty());
    EXPECT_EQ(lists.back(), expected);

    // Later physical lists keep the demo devices behind them.
    physical->discoveryPublisher.send({});
    // The empty list replaces the cached one, so the two physical devices go and only the demo
    // devices remain.
    EXPECT_EQ(ids(lists.back()), (std::vector<std::string> {"velmora-demo-trainer", "velmora-demo-heartRate", "velmora-demo-power",
                                                            "velmora-demo-cadence"}));
}

TEST_F(DemoTest, WithTheDemoOffTheServiceIsATransparentWrapper)
{
    make(false);
    // The demo is off, so this one device is the whole list.
    physical->discoveryPublisher.send({{"A1", "Kickr", {"1826"}, -50}});
    EXPECT_EQ(ids(lists.back()), (std::vector<std::string> {"A1"}));

    demo->connect("A1");
    EXPECT_EQ(physical->trainerID, "A1");
    // The first state is the replay at subscribing. The wrapper sends "connecting" itself before
    // it calls the physical service, whose "connected" then comes through the subscription.
    EXPECT_EQ(states, (std::vector<TrainerConnection> {TrainerConnection::disconnected, TrainerConnection::connecting,
                                                       TrainerConnection::connected}));
    demo->setErgTarget(220);
    demo->setSimulation(0.03);
    demo->pauseTraining();
    demo->resumeTraining();
    demo->endTraining();
    EXPECT_EQ(physical->ergTargets, (std::vector<int> {220}));
    EXPECT_EQ(physical->simulationGrades, (std::vector<double> {0.03}));
    // Resume is forwarded as well, though a held demo trainer would ignore it.
    EXPECT_EQ(physical->trainingCommands, (std::vector<std::string> {"pause", "resume", "end"}));

    // Carries no power, so no arrival time is added and the sample can be compared as a whole
    // below.
    TrainerSample sample;
    sample.cadenceRPM = 90;
    sample.heartRateBPM = 130;
    physical->samplePublisher.send(sample);
    ASSERT_EQ(samples.size(), 1u);
    EXPECT_EQ(samples.back(), sample);

    // With the demo off, a demo id is refused by the wrapper and not handed to the physical
    // service.
    EXPECT_THROW(demo->connect("velmora-demo-trainer"), TrainerServiceError);
    EXPECT_THROW(demo->connectExtra("velmora-demo-heartRate", DeviceType::heartRate), TrainerServiceError);
}

TEST_F(DemoTest, DemoIdsMustMatchTheirRole)
{
    make(true);
    struct Case {
        std::string id;
        DeviceType role;
        bool accepted;
    };
    // An id is accepted only if it equals the prefix plus the role. The controller passes by that
    // rule although it is not among the discovered demo devices, and the bare prefix fails.
    const Case cases[] = {
        {"velmora-demo-power", DeviceType::trainer, false},
        {"velmora-demo-power", DeviceType::power, true},
        {"velmora-demo-power", DeviceType::cadence, false},
        {"velmora-demo-heartRate", DeviceType::heartRate, true},
        {"velmora-demo-controller", DeviceType::controller, true},
        {"velmora-demo-", DeviceType::trainer, false},
        {"velmora-demo-trainer", DeviceType::trainer, true},
    };
    // All cases share one service. Those with the trainer role go through connect(), the others
    // are handled as extras.
    for (const auto& [id, role, accepted] : cases) {
        if (accepted) {
            EXPECT_NO_THROW(demo->connectExtra(id, role)) << id;
        } else {
            try {
                demo->connectExtra(id, role);
                ADD_FAILURE() << id << " was accepted";
            } catch (const TrainerServiceError& error) {
                EXPECT_EQ(error, TrainerServiceError(TrainerServiceError::Kind::unknownDevice));
                EXPECT_EQ(error.description(), "The selected trainer is no longer available.");
            }
        }
    }
    // Accepted or refused, no demo id got through to the physical side as an extra.
    EXPECT_TRUE(physical->extras.empty());
}

TEST_F(DemoTest, TheDemoTrainerRidesErgTargetsGradesPauseAndEndOneSampleASecond)
{
    make(true);
    demo->connect("velmora-demo-trainer");
    EXPECT_TRUE(demo->demoTrainer());
    EXPECT_EQ(demo->connectedTrainerID(), "velmora-demo-trainer");
    EXPECT_EQ(demo->connectionState(), TrainerConnection::connected);
    EXPECT_EQ(demo->connectionError(), std::nullopt);
    // Connecting published a sample of its own; without it the number of samples equals the number
    // of seconds.
    samples.clear();

    // ERG: 30 % of the remaining gap per sample, one sample each second.
    demo->setErgTarget(250);
    // Still the starting value: the sample at connecting had a target of 150 W and no noise, so it
    // moved nothing.
    double power = 150;
    for (int second = 1; second <= 10; ++second) {
        scheduler.advance(1);
        ASSERT_EQ(samples.size(), static_cast<std::size_t>(second));
        // The gap of 100 W shrinks to 70 % each second: 180, 201, 215.7 and so on. After 10
        // seconds about 2.8 W are left, so 247.2 is published as 247.
        power += (250 - power) * 0.3;
        const TrainerSample& sample = samples.back();
        // The cast cuts the fraction off, as the service does, so the comparison can be exact.
        EXPECT_EQ(sample.powerWatts, static_cast<int>(power)) << second;
        EXPECT_EQ(sample.powerMeasuredAt, scheduler.now());
        EXPECT_EQ(sample.sources.power, SensorSource::trainer);
        EXPECT_EQ(sample.cadenceRPM, 86);
        EXPECT_EQ(sample.sources.cadence, SensorSource::trainer);
        EXPECT_DOUBLE_EQ(*sample.speedKPH, power / 30 + 24);
        // The trainer alone supplies no heart rate; that takes an active demo monitor.
        EXPECT_EQ(sample.heartRateBPM, std::nullopt);
        EXPECT_EQ(sample.trainerSpeedKPH, std::nullopt);
    }
    EXPECT_EQ(samples.back().powerWatts, 247);

    struct Step {
        std::function<void()> command;
        // A target approached from below ends one watt short, because 299.997 is cut to 299.
        // Approached from above, 80.005 is cut to 80.
        int settlesAt;
    };
    // The steps build on one another: resume is expected at 80 W only because the pause before it
    // set that target.
    const Step steps[] = {
        {[&] { demo->setSimulation(0.08); }, 150},
        {[&] { demo->setErgTarget(300); }, 299},
        {[&] { demo->pauseTraining(); }, 80},
        {[&] { demo->resumeTraining(); }, 80},
        {[&] { demo->setErgTarget(200); }, 199},
        {[&] { demo->endTraining(); }, 80},
    };
    for (const auto& [command, settlesAt] : steps) {
        command();
        // After 30 seconds 0.7 to the power of 30, about 0.00002 of the gap, is left, so the power
        // has settled.
        scheduler.advance(30);
        EXPECT_NEAR(*samples.back().powerWatts, settlesAt, 1);
    }
    // That is 190: ten from the first ERG target and thirty for each of the six steps. The
    // commands themselves publish no sample.
    EXPECT_EQ(samples.size(), 10u + 6 * 30);
    // Nothing reached the physical trainer.
    EXPECT_TRUE(physical->ergTargets.empty());
    // The grade was dropped by the wrapper, not forwarded beside the demo trainer's own target.
    EXPECT_TRUE(physical->simulationGrades.empty());
    EXPECT_TRUE(physical->trainingCommands.empty());
}

TEST_F(DemoTest, NoiseStaysWithinItsRanges)
{
    // A fixed seed gives the same draws on each run.
    std::mt19937 engine(7);
    std::vector<double> draws;
    // Has to be set before make(), which passes it to the service. It refers to the local engine
    // and `draws`, so the test sees each number the service used.
    uniform = [&](double low, double high) {
        const double value = std::uniform_real_distribution<double>(low, high)(engine);
        EXPECT_GE(value, low);
        EXPECT_LE(value, high);
        draws.push_back(value);
        return value;
    };
    make(true);
    demo->connect("velmora-demo-trainer");
    // The connect published a sample: one power draw, one heart-rate draw, one cadence draw.
    ASSERT_EQ(draws.size(), 3u);
    // Power and target both start at 150 W, so the first sample adds nothing but its noise.
    double power = 150 + draws[0];
    demo->setErgTarget(250);
    for (int second = 0; second < 20; ++second) {
        const std::size_t first = draws.size();
        scheduler.advance(1);
        // A heart-rate number is drawn too although no monitor is connected, because the smoothing
        // runs on each call. The order is power, heart rate, cadence, hence the indexes `first`
        // and `first + 2` below.
        ASSERT_EQ(draws.size(), first + 3);
        const double noise = draws[first];
        EXPECT_LE(std::abs(noise), 4.0);
        power += (250 - power) * 0.3 + noise;
        // The whole watts are compared, while `power` here keeps its fraction from second to
        // second as in the service.
        EXPECT_EQ(samples.back().powerWatts, static_cast<int>(power));
        EXPECT_EQ(samples.back().cadenceRPM, draws[first + 2]);
    }
}

TEST_F(DemoTest, APhysicalSampleWithoutAMeasuringTimeGetsItsArrivalTime)
{
    make(false);
    // The timer comes round twice in this time and publishes nothing, since no demo device is in
    // use. The arrival time now also differs from the start time.
    scheduler.advance(2.5);
    TrainerSample sample;
    sample.powerWatts = 180;
    physical->samplePublisher.send(sample);
    ASSERT_EQ(samples.size(), 1u);
    EXPECT_EQ(samples[0].powerMeasuredAt, scheduler.now());

    // A measuring time supplied by the physical side must be kept, even one that lies far from the
    // clock.
    sample.powerMeasuredAt = Date(5);
    physical->samplePublisher.send(sample);
    EXPECT_EQ(samples.back().powerMeasuredAt, Date(5));
}

TEST_F(DemoTest, ConnectingTheDemoTrainerReleasesAHeldPhysicalTrainerWithoutADisconnectedInBetween)
{
    make(true);
    demo->connect("K1");
    ASSERT_EQ(physical->trainerID, "K1");
    // Drops the states of the physical connection, so only those of the change to the demo trainer
    // are compared.
    states.clear();

    demo->connect("velmora-demo-trainer");
    // The physical trainer is released by its id and role, exactly once.
    EXPECT_EQ(physical->released, (std::vector<Pair> {{"K1", DeviceType::trainer}}));
    // The release happens while the held flag is already up, so no physical state from it is
    // passed on.
    EXPECT_EQ(states, (std::vector<TrainerConnection> {TrainerConnection::connected}));

    // Physical states no longer show while the demo trainer is held.
    physical->connectionPublisher.send(TrainerConnection::connecting);
    EXPECT_EQ(demo->connectionState(), TrainerConnection::connected);
}

TEST_F(DemoTest, AFailedReleaseOfThePhysicalTrainerLeavesItHeld)
{
    make(true);
    demo->connect("K1");
    // Set only after the physical trainer is connected, so the refusal hits its release and
    // nothing before it.
    physical->releaseFails = true;
    EXPECT_THROW(demo->connect("velmora-demo-trainer"), TrainerServiceError);
    EXPECT_FALSE(demo->demoTrainer());
    EXPECT_EQ(demo->connectedTrainerID(), "K1");
    // This state was sent again after the held flag went back down, and it is what the physical
    // side reports.
    EXPECT_EQ(demo->connectionState(), TrainerConnection::connected);
    // Shows that the subscription lets physical states through again after the failed attempt.
    physical->connectionPublisher.send(TrainerConnection::disconnected);
    EXPECT_EQ(demo->connectionState(), TrainerConnection::disconnected);
}

TEST_F(DemoTest, AFailedPhysicalConnectShowsThePhysicalState)
{
    make(true);
    physical->connectionPublisher.send(TrainerConnection::disconnected);
    struct Refusing final : FakeTrainerService {
        // Throws without publishing a state, so the last "disconnected" expected below can come
        // only from the wrapper's own handling of the failure.
        void connect(const std::string&) override { throw TrainerServiceError(TrainerServiceError::Kind::unknownDevice); }
    };
    auto refusing = std::make_shared<Refusing>();
    DemoDeviceTrainerService service(refusing, store, devices, scheduler, uniform);
    std::vector<TrainerConnection> seen;
    Subscription token = service.connection().subscribe([&](const TrainerConnection& state) { seen.push_back(state); });
    EXPECT_THROW(service.connect("X"), TrainerServiceError);
    EXPECT_EQ(seen, (std::vector<TrainerConnection> {TrainerConnection::disconnected, TrainerConnection::connecting,
                                                     TrainerConnection::disconnected}));
}

TEST_F(DemoTest, ConnectExtraAsTrainerIsConnect)
{
    // One demo id and one physical id, since connect() takes a different path for each.
    for (const std::string id : {"velmora-demo-trainer", "K1"}) {
        // Two separate physical sides, so the call through one entry point cannot influence the
        // result of the other.
        auto viaConnect = std::make_shared<PhysicalService>();
        auto viaExtra = std::make_shared<PhysicalService>();
        store->write(DemoDeviceTrainerService::settingsKey, "true");
        DemoDeviceTrainerService a(viaConnect, store, devices, scheduler, uniform);
        DemoDeviceTrainerService b(viaExtra, store, devices, scheduler, uniform);
        a.connect(id);
        b.connectExtra(id, DeviceType::trainer);
        EXPECT_EQ(a.connectedTrainerID(), b.connectedTrainerID()) << id;
        EXPECT_EQ(a.connectionState(), b.connectionState()) << id;
        EXPECT_EQ(a.demoTrainer(), b.demoTrainer()) << id;
        EXPECT_EQ(viaConnect->trainerID, viaExtra->trainerID) << id;
        // The trainer role must not have been passed on as an extra.
        EXPECT_TRUE(viaExtra->extras.empty()) << id;
    }
}

TEST_F(DemoTest, DemoExtrasFillTheirFieldsOnlyWhenRememberedAndActive)
{
    make(true);
    demo->connectExtra("velmora-demo-heartRate", DeviceType::heartRate);
    demo->connectExtra("velmora-demo-power", DeviceType::power);
    // Both are connected, but the repository does not know them yet, so neither counts.
    EXPECT_TRUE(demo->activeDemoExtras().empty());
    samples.clear();
    scheduler.advance(3);
    // Without an active extra or a held demo trainer the timer publishes nothing, although the
    // extras are connected.
    EXPECT_TRUE(samples.empty());

    // Remembering a device also makes it active, which is the half that was lacking.
    devices.rememberDetected("velmora-demo-heartRate", "Demo Heart Rate Monitor", {DeviceType::heartRate});
    devices.rememberDetected("velmora-demo-power", "Demo Power Meter", {DeviceType::power});
    EXPECT_EQ(demo->activeDemoExtras(), (std::set<DeviceType> {DeviceType::heartRate, DeviceType::power}));

    // A physical trainer's own values pass through where no demo extra replaces them.
    TrainerSample physicalSample;
    // No cadence extra is connected and the demo trainer is not held, so cadence and speed must
    // survive. The heart rate must come from the demo monitor instead, and the power this sample
    // lacks from the demo meter.
    physicalSample.cadenceRPM = 91;
    physicalSample.speedKPH = 31;
    physicalSample.leftBalanceHalfPercent = 98;
    physicalSample.heartRateBPM = 99;
    physicalSample.sources.cadence = SensorSource::trainer;
    physical->samplePublisher.send(physicalSample);
    scheduler.advance(1);
    // One sample came from the physical one just sent and one from the timer, which reuses the
    // stored physical values. Both must meet the same expectations.
    ASSERT_EQ(samples.size(), 2u);
    for (const TrainerSample& sample : samples) {
        EXPECT_EQ(sample.sources.power, SensorSource::powerMeter);
        EXPECT_TRUE(sample.powerWatts.has_value());
        EXPECT_EQ(sample.sources.heartRate, SensorSource::sensor);
        ASSERT_TRUE(sample.heartRateBPM.has_value());
        EXPECT_GE(*sample.heartRateBPM, 80);
        EXPECT_LE(*sample.heartRateBPM, 190);
        EXPECT_EQ(sample.cadenceRPM, 91);
        EXPECT_EQ(sample.sources.cadence, SensorSource::trainer);
        EXPECT_EQ(sample.speedKPH, 31);
        EXPECT_EQ(sample.leftBalanceHalfPercent, 98);
    }

    // A store that cannot be read counts as nothing remembered.
    auto broken = std::make_shared<ScriptedKeyValueStore>();
    broken->values.write(DemoDeviceTrainerService::settingsKey, "true");
    // Only the repository's key fails. The switch can still be read as "true", so connecting the
    // extra below is accepted.
    broken->failingReads.insert(std::string(LocalRememberedDevicesRepository::storeKey));
    DemoDeviceTrainerService service(physical, broken, LocalRememberedDevicesRepository(broken), scheduler, uniform);
    service.connectExtra("velmora-demo-heartRate", DeviceType::heartRate);
    EXPECT_TRUE(service.activeDemoExtras().empty());
}

TEST_F(DemoTest, SwitchingTheDemoOffDropsDemoDevicesAndLeavesThemRememberedButInactive)
{
    make(true);
    devices.rememberDetected("velmora-demo-trainer", "Demo Trainer", {DeviceType::trainer});
    devices.rememberDetected("velmora-demo-cadence", "Demo Cadence Sensor", {DeviceType::cadence});
    // A physical monitor beside the demo devices, to show that switching off leaves it active.
    devices.rememberDetected("H1", "Tickr", {DeviceType::heartRate});
    demo->connect("velmora-demo-trainer");
    demo->connectExtra("velmora-demo-cadence", DeviceType::cadence);
    std::vector<bool> enabledValues;
    // Subscribing replays the current value, which is why `enabledValues` starts with true.
    Subscription token = demo->demoEnabledValues().subscribe([&](const bool& on) { enabledValues.push_back(on); });
    states.clear();

    demo->setDemoEnabled(false);

    EXPECT_EQ(store->read(DemoDeviceTrainerService::settingsKey), "false");
    EXPECT_FALSE(demo->demoTrainer());
    EXPECT_EQ(states.front(), TrainerConnection::disconnected);
    EXPECT_TRUE(demo->activeDemoExtras().empty());
    // The entries keep their place, name and role; only the active mark changes, and only on the
    // demo devices.
    EXPECT_EQ(devices.load(), (std::vector<RememberedDevice> {{"velmora-demo-trainer", "Demo Trainer", DeviceType::trainer, false},
                                                              {"velmora-demo-cadence", "Demo Cadence Sensor", DeviceType::cadence, false},
                                                              {"H1", "Tickr", DeviceType::heartRate, true}}));
    // No physical device was ever found here, so without the demo entries the list is empty.
    EXPECT_TRUE(ids(lists.back()).empty());
    EXPECT_EQ(enabledValues, (std::vector<bool> {true, false}));

    samples.clear();
    scheduler.advance(5);
    // With the trainer released and the extras gone the timer has no reason to publish.
    EXPECT_TRUE(samples.empty());

    demo->setDemoEnabled(true);
    EXPECT_EQ(lists.back().size(), 4u);
}

// Another rider's opening sets the demo devices aside; the rider they were on for gets each
// active one back, unless another device took its role meanwhile, and only once, also after a
// launch that switched them on.
TEST_F(DemoTest, DemoDevicesSetAsideComeBackActiveWhereNoOtherDeviceTookTheirRole)
{
    make(true);
    devices.rememberDetected("velmora-demo-trainer", "Demo Trainer", {DeviceType::trainer});
    devices.rememberDetected("velmora-demo-heartRate", "Demo Heart Rate Monitor", {DeviceType::heartRate});
    devices.rememberDetected("velmora-demo-cadence", "Demo Cadence Sensor", {DeviceType::cadence});
    // Only the trainer is connected, yet all three devices will be recorded, because the record
    // goes by what is active in the repository.
    demo->connect("velmora-demo-trainer");

    demo->setAside();
    // The whole demo is off for the other rider, the switch as well as the single devices.
    EXPECT_FALSE(demo->demoEnabled());
    EXPECT_FALSE(demo->demoTrainer());
    EXPECT_FALSE(devices.active(DeviceType::heartRate));
    // Meanwhile the other rider pairs a cadence sensor of her own, and the next launch asks for
    // the demo devices.
    devices.rememberDetected("C1", "Cadence", {DeviceType::cadence});
    // setAside() keeps its record under a key of its own, so switching on finds nothing to give
    // back and leaves that record alone.
    demo->setDemoEnabled(true);
    EXPECT_FALSE(devices.active(DeviceType::heartRate));

    // Works with the demo already on: what matters is the record, not the state of the switch.
    EXPECT_TRUE(demo->restoreSetAside());
    EXPECT_TRUE(demo->demoEnabled());
    EXPECT_EQ(store->read(DemoDeviceTrainerService::settingsKey), "true");
    EXPECT_EQ(devices.active(DeviceType::trainer)->id, "velmora-demo-trainer");
    EXPECT_EQ(devices.active(DeviceType::heartRate)->id, "velmora-demo-heartRate");
    // The role was taken in the meantime, so the demo cadence sensor stays inactive.
    EXPECT_EQ(devices.active(DeviceType::cadence)->id, "C1");
    EXPECT_EQ(lists.back().size(), 4u);
    EXPECT_FALSE(demo->restoreSetAside()) << "given back once";
}

TEST_F(DemoTest, NothingIsSetAsideWhileTheDemoIsOffOrOnceItIsSwitchedOff)
{
    make(false);
    // Returns before it writes, so there is no record for the next line to find.
    demo->setAside();
    EXPECT_FALSE(demo->restoreSetAside());
    EXPECT_FALSE(demo->demoEnabled());

    demo->setDemoEnabled(true);
    devices.rememberDetected("velmora-demo-trainer", "Demo Trainer", {DeviceType::trainer});
    // Leaves a record with the trainer in it and the demo off.
    demo->setAside();
    // The rider switches the demo off herself: nothing of before is given back.
    demo->setDemoEnabled(false);
    // Switching off dropped the record although the demo was off already.
    EXPECT_FALSE(demo->restoreSetAside());
    EXPECT_FALSE(demo->demoEnabled());
    // Without a record nothing makes the demo trainer active again.
    EXPECT_FALSE(devices.active(DeviceType::trainer));
}

// The rider switches the demo off and on again: the demo devices she had in use are in use
// again, each unless another device took its role meanwhile, and only once.
TEST_F(DemoTest, SwitchingTheDemoOnAgainGivesBackTheDevicesInUseWhenItWentOff)
{
    make(true);
    devices.rememberDetected("velmora-demo-trainer", "Demo Trainer", {DeviceType::trainer});
    devices.rememberDetected("velmora-demo-heartRate", "Demo Heart Rate Monitor", {DeviceType::heartRate});
    devices.rememberDetected("velmora-demo-cadence", "Demo Cadence Sensor", {DeviceType::cadence});
    devices.rememberDetected("velmora-demo-power", "Demo Power Meter", {DeviceType::power});
    // Remembered but not in use, so it must be left out of the record made at switching off.
    devices.setActive("velmora-demo-power", DeviceType::power, false);
    demo->connect("velmora-demo-trainer");

    demo->setDemoEnabled(false);
    EXPECT_FALSE(devices.active(DeviceType::trainer));
    EXPECT_FALSE(devices.active(DeviceType::heartRate));
    // The two records have separate keys, so the one just made for the rider herself is not found
    // here.
    EXPECT_FALSE(demo->restoreSetAside()) << "nothing set aside for another rider";
    // Takes the cadence role while the demo is off, so that role is no longer free at switching
    // on.
    devices.rememberDetected("C1", "Cadence", {DeviceType::cadence});

    demo->setDemoEnabled(true);
    EXPECT_EQ(devices.active(DeviceType::trainer)->id, "velmora-demo-trainer");
    EXPECT_EQ(devices.active(DeviceType::heartRate)->id, "velmora-demo-heartRate");
    EXPECT_EQ(devices.active(DeviceType::cadence)->id, "C1") << "a role another device took stays with it";
    EXPECT_FALSE(devices.active(DeviceType::power)) << "what was not in use stays so";
    // The record is dropped after use, so these devices are not given back a second time.
    EXPECT_FALSE(store->read(DemoDeviceTrainerService::switchedOffKey));

    devices.setActive("velmora-demo-heartRate", DeviceType::heartRate, false);
    // The demo is on already, so this call does not look for a record and leaves the monitor
    // inactive.
    demo->setDemoEnabled(true);
    EXPECT_FALSE(devices.active(DeviceType::heartRate)) << "switching on while on gives nothing back";
}

TEST_F(DemoTest, AFailedWriteOfTheSwitchChangesNothing)
{
    auto readOnly = std::make_shared<ScriptedKeyValueStore>();
    // Written through `values`, before writes are made to fail, so the service starts with the
    // demo on.
    readOnly->values.write(DemoDeviceTrainerService::settingsKey, "true");
    readOnly->failsWrites = true;
    DemoDeviceTrainerService service(physical, readOnly, LocalRememberedDevicesRepository(readOnly), scheduler, uniform);
    // Connecting the demo trainer writes nothing, so it works on this store too.
    service.connect("velmora-demo-trainer");
    // The record of the active roles is the first write, so the call ends there, before the switch
    // or the trainer is touched.
    EXPECT_THROW(service.setDemoEnabled(false), Error);
    EXPECT_TRUE(service.demoEnabled());
    EXPECT_TRUE(service.demoTrainer());
}

TEST_F(DemoTest, AFailingPhysicalScanIsSwallowedOnlyWhileTheDemoIsOn)
{
    physical->scanFails = true;
    make(true);
    // Drops the list replayed at subscribing, so the count below covers the scan alone.
    lists.clear();
    EXPECT_NO_THROW(demo->startScan());
    // The list is published before the physical scan is tried, and only once.
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists.back().size(), 4u);

    demo->setDemoEnabled(false);
    // With the demo off there is nothing to show instead, so the error reaches the caller.
    EXPECT_THROW(demo->startScan(), TrainerServiceError);
    demo->stopScan();
    EXPECT_EQ(physical->scanStops, 1);
}

TEST_F(DemoTest, LateSubscribersGetTheListAndStateButNoOldSample)
{
    make(true);
    demo->connect("velmora-demo-trainer");
    int lateLists = 0;
    std::optional<TrainerConnection> lateState;
    int lateSamples = 0;
    // Counts only lists with four entries, so a result of 1 means a single replay of the full
    // list.
    Subscription a = demo->discovered().subscribe([&](const auto& list) { lateLists += list.size() == 4; });
    Subscription b = demo->connection().subscribe([&](const TrainerConnection& state) { lateState = state; });
    Subscription c = demo->samples().subscribe([&](const TrainerSample&) { ++lateSamples; });
    EXPECT_EQ(lateLists, 1);
    EXPECT_EQ(lateState, TrainerConnection::connected);
    // Connecting had published a sample before this subscription; it is not replayed, so a late
    // subscriber gets no outdated values.
    EXPECT_EQ(lateSamples, 0);
    scheduler.advance(1);
    // The next tick of the timer brings the first sample.
    EXPECT_EQ(lateSamples, 1);
}

TEST_F(DemoTest, DisconnectingTheDemoTrainerPublishesDisconnectedAndFollowsThePhysicalSideAgain)
{
    make(true);
    demo->connect("velmora-demo-trainer");
    demo->disconnectExtra("velmora-demo-trainer", DeviceType::trainer);
    EXPECT_FALSE(demo->demoTrainer());
    EXPECT_EQ(demo->connectionState(), TrainerConnection::disconnected);
    // Passed on again, because the held flag is down.
    physical->connectionPublisher.send(TrainerConnection::connecting);
    EXPECT_EQ(demo->connectionState(), TrainerConnection::connecting);

    demo->disconnectExtra("H1", DeviceType::heartRate);
    // Only the physical id is in the record: releasing the demo trainer did not reach the physical
    // side.
    EXPECT_EQ(physical->released, (std::vector<Pair> {{"H1", DeviceType::heartRate}}));
}

TEST_F(DemoTest, TheServiceLetsGoOfThePhysicalSideWhenDestroyed)
{
    make(true);
    EXPECT_EQ(physical->samplePublisher.subscriberCount(), 1u);
    // The fixture's tokens still refer to this service's publishers, so they outlive them here.
    demo.reset();
    EXPECT_EQ(physical->samplePublisher.subscriberCount(), 0u);
    EXPECT_EQ(physical->connectionPublisher.subscriberCount(), 0u);
    EXPECT_EQ(physical->discoveryPublisher.subscriberCount(), 0u);
    // The one-second timer must end with the service, because its callback uses the service.
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}

} // namespace
} // namespace tarvik
