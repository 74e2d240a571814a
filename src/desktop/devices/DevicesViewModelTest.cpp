/*
 * Drives the devices model against a fake trainer, an in-memory store and a clock moved by hand,
 * so nothing depends on hardware or real time. A typical test seeds the repository, calls make(),
 * loads the records into the model and then sends connection, scan or sample events through the
 * trainer's publishers. The model has to exist before any such step, and the analytics events it
 * reports collect in a list that the tests read by position. The last two suites check the tab
 * outline and the analytics codes without the fixture.
 */
#include "desktop/devices/DevicesViewModel.h"

#include "desktop/devices/DeskLiveReadings.h"
#include "desktop/devices/DeskTabOutline.h"
#include "devices/FakeTrainerService.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "testing/ManualScheduler.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// A trainer that takes its time: connect() only says connecting; the test decides the outcome.
class SlowTrainer final : public FakeTrainerService {
public:
    // Every id passed to connect(), in call order, so a test can see which trainer was tried last.
    std::vector<std::string> connects;
    // The text handed out as the connection error. Left empty, it makes the model use its own
    // wording.
    std::optional<std::string> failure;
    // trainerID is set before the event goes out, because the model compares it with the device
    // being paired when connection changes arrive.
    void connect(const std::string& id) override
    {
        connects.push_back(id);
        trainerID = id;
        connectionPublisher.send(TrainerConnection::connecting);
    }
    std::optional<std::string> connectionError() const override { return failure; }
};

// The two service ids make this device both a trainer and a power source, so pairing it creates
// more than one record.
DiscoveredDevice kickr(int rssi = -50) { return {"bt-kickr", "KICKR CORE", {"1826", "1818"}, rssi}; }
// Without the trainer's service id this is a power-only Bluetooth device, which may be tried as a
// trainer but sorts last.
DiscoveredDevice powerOnly() { return {"bt-assioma", "Assioma", {"1818"}, -60}; }
DiscoveredDevice strap(std::string id, std::string name, std::optional<int> rssi) { return {std::move(id), std::move(name), {"180d"}, rssi}; }

struct DevicesModelFixture : ::testing::Test {
    ManualScheduler clock;
    std::shared_ptr<InMemoryKeyValueStore> store = std::make_shared<InMemoryKeyValueStore>();
    std::shared_ptr<LocalRememberedDevicesRepository> repo = std::make_shared<LocalRememberedDevicesRepository>(store);
    std::shared_ptr<SlowTrainer> trainer = std::make_shared<SlowTrainer>();
    std::vector<std::pair<std::string, DevicePairingAnalytics::Properties>> events;
    // Declared last so that it is destroyed first: it works with the clock, and its callback
    // writes to events through this.
    std::unique_ptr<DevicesViewModel> model;

    // Kept out of the fixture's construction so that a test can fill the repository before the
    // model is created.
    void make()
    {
        model = std::make_unique<DevicesViewModel>(repo, trainer, clock, [this](const std::string& e, const auto& p) {
            events.emplace_back(e, p);
        });
    }
    // Results are let through at most every half second. Advancing 0.6 makes sure a held-back list
    // has reached the model when this returns.
    void scan(std::vector<DiscoveredDevice> list)
    {
        trainer->discoveryPublisher.send(std::move(list));
        clock.advance(0.6);
    }
};

// Pairing ends only when the connected event and the trainer's id both match. The first event
// comes with another id and must change nothing.
TEST_F(DevicesModelFixture, PairingATrainerWaitsForItsConnectionThenReportsIt)
{
    make();
    scan({kickr()});
    model->pair(kickr(), DeviceType::trainer);
    // The request is under way but not finished: pairingID is set while pairedID stays empty.
    EXPECT_EQ(model->pairingID(), "bt-kickr");
    EXPECT_FALSE(model->pairedID());
    EXPECT_EQ(trainer->connects, std::vector<std::string> {"bt-kickr"});
    // The kickr's power record is active too and connected as an extra.
    EXPECT_NE(std::find(trainer->extras.begin(), trainer->extras.end(), FakeTrainerService::Pair {"bt-kickr", DeviceType::power}),
              trainer->extras.end());
    // Another device coming up leaves the pairing waiting.
    trainer->trainerID = "other";
    // Connected, but for "other", so the pairing keeps waiting and nothing is reported.
    trainer->connectionPublisher.send(TrainerConnection::connected);
    EXPECT_EQ(model->pairingID(), "bt-kickr");
    EXPECT_TRUE(events.empty());
    trainer->trainerID = "bt-kickr";
    trainer->connectionPublisher.send(TrainerConnection::connected);
    EXPECT_FALSE(model->pairingID());
    EXPECT_EQ(model->pairedID(), "bt-kickr");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].first, "trainer_paired");
    // Properties are read by position, so this check depends on their order as well as on the
    // value.
    EXPECT_EQ(std::get<bool>(events[0].second[1].second), true);
    EXPECT_EQ(model->slot(DeviceType::trainer, std::nullopt).line, "Connected");
    EXPECT_EQ(model->slot(DeviceType::trainer, std::nullopt).title, "KICKR CORE");
}

// A power-only device can turn out not to be a trainer, so the model remembers the previous
// trainer in a trial and puts it back on failure.
TEST_F(DevicesModelFixture, AFailedTryOfAPowerMeterAsTrainerIsRolledBack)
{
    repo->rememberDetected("old", "Old Trainer", {DeviceType::trainer});
    make();
    model->setDevices(repo->load());
    // pair() takes the device itself, so no scan is needed beforehand.
    model->pair(powerOnly(), DeviceType::trainer);
    ASSERT_TRUE(model->trial());
    EXPECT_EQ(model->trial()->previous, "old");
    // Has to be set before the event is sent, since the model asks for the error text while
    // handling the disconnect.
    trainer->failure = "No FTMS control on this device.";
    trainer->connectionPublisher.send(TrainerConnection::disconnected);
    EXPECT_EQ(model->error(), "No FTMS control on this device.");
    EXPECT_FALSE(model->pairingID());
    EXPECT_FALSE(model->trial());
    // Forgotten as trainer, back as the active power meter, the old trainer active and connected.
    const auto devices = repo->load();
    EXPECT_FALSE(std::any_of(devices.begin(), devices.end(), [](const auto& d) { return d.id == "bt-assioma" && d.type == DeviceType::trainer; }));
    EXPECT_EQ(repo->active(DeviceType::power)->id, "bt-assioma");
    EXPECT_EQ(repo->active(DeviceType::trainer)->id, "old");
    // The rollback also reconnects: "old" is the last id passed to connect(), after the failed
    // one.
    EXPECT_EQ(trainer->connects.back(), "old");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(std::get<std::string>(events[0].second[2].second), "no_ftms");
}

TEST_F(DevicesModelFixture, DisconnectWithoutServiceTextUsesThePairingFailedText)
{
    make();
    model->pair(kickr(), DeviceType::trainer);
    // failure was never set, so the model falls back to its general text.
    trainer->connectionPublisher.send(TrainerConnection::disconnected);
    EXPECT_EQ(model->error(), "Pairing failed. Wake the trainer and try again.");
}

TEST_F(DevicesModelFixture, DemoTrainerAndStrapPairing)
{
    make();
    // It already carries the trainer's service id, so no trial is started. It also has no signal,
    // which pairing doesn't need.
    model->pair({"velmora-demo-trainer", "Demo Trainer", {"1826"}, std::nullopt}, DeviceType::trainer);
    EXPECT_FALSE(model->trial());
    EXPECT_EQ(model->pairingID(), "velmora-demo-trainer");
    // connect() has already set trainerID to the demo id, so this event completes the pairing.
    trainer->connectionPublisher.send(TrainerConnection::connected);
    EXPECT_TRUE(events.empty()); // demo pairings are not reported
    // A strap has no trainer connection to wait for, so it counts as paired as soon as the call
    // returns.
    model->pair(strap("hr1", "Strap One", -60), DeviceType::heartRate);
    EXPECT_EQ(model->pairedID(), "hr1");
    EXPECT_TRUE(events.empty());
}

// A role such as heart rate has one active device at a time, while several controllers may be
// active together.
TEST_F(DevicesModelFixture, SwitchingAStrapOnReleasesThePreviousOneButControllersStack)
{
    repo->rememberDetected("hr1", "Strap One", {DeviceType::heartRate});
    repo->rememberDetected("hr2", "Strap Two", {DeviceType::heartRate});
    repo->rememberDetected("c1", "Click", {DeviceType::controller});
    repo->rememberDetected("c2", "Play", {DeviceType::controller});
    make();
    model->setDevices(repo->load());
    // The indexes below follow the seeding order: 0 and 1 are the straps, 2 and 3 the controllers.
    model->toggle(model->devices()[1]); // Strap Two on
    EXPECT_EQ(trainer->released.back(), (FakeTrainerService::Pair {"hr1", DeviceType::heartRate}));
    EXPECT_EQ(repo->active(DeviceType::heartRate)->id, "hr2");
    // Counted first, so that the check below sees just the controller steps. Switching off
    // releases one device and switching on again releases none, hence exactly one more.
    const auto releasedBefore = trainer->released.size();
    model->toggle(model->devices()[3]); // second controller switched off...
    model->toggle(model->devices()[3]); // ...and on again: the first one stays
    EXPECT_EQ(trainer->released.size(), releasedBefore + 1);
    int activeControllers = 0;
    for (const auto& d : repo->load())
        activeControllers += d.type == DeviceType::controller && d.active;
    EXPECT_EQ(activeControllers, 2);
}

TEST_F(DevicesModelFixture, OptionsSortInUseFirstThenBarsThenNameAndPowerOnlyTrainersLast)
{
    make();
    // The list holds one case per rule: a strong power-only device, a weak real trainer, two
    // straps with equal bars, and an ANT+ power meter that must not be offered as a trainer.
    scan({powerOnly(), strap("h1", "b strap", -70), strap("h2", "A strap", -75), strap("h3", "Z strap", -50), kickr(-90), {"ant:11:1:5", "ANT+ Power 1", {"1818"}, -40}});
    const auto trainers = model->options(DeviceType::trainer);
    // Two, not three: the power-only exception applies to Bluetooth, so the ANT+ device stays out.
    ASSERT_EQ(trainers.size(), 2u);
    EXPECT_EQ(trainers[0].id(), "bt-kickr");
    EXPECT_EQ(trainers[1].id(), "bt-assioma"); // after every other option despite more bars
    const auto straps = model->options(DeviceType::heartRate);
    ASSERT_EQ(straps.size(), 3u);
    EXPECT_EQ(straps[0].id(), "h3");
    // -75 and -70 both give 2 bars, so the name decides between these two; the strap at -50 has 4
    // and comes first.
    EXPECT_EQ(straps[1].name(), "A strap");
    EXPECT_EQ(straps[2].name(), "b strap");
    // A trainer advertising power is not a nearby power meter.
    for (const auto& o : model->options(DeviceType::power))
        EXPECT_NE(o.id(), "bt-kickr");
    struct Case {
        int rssi;
        int bars;
    };
    // Both sides of each step: 4 bars at -55, 3 from -56 to -67, 2 from -68 to -78, and 1 at -79.
    for (const auto& c : {Case {-55, 4}, Case {-56, 3}, Case {-67, 3}, Case {-68, 2}, Case {-78, 2}, Case {-79, 1}})
        EXPECT_EQ(DeviceOption::signalBars(c.rssi), c.bars) << c.rssi;
}

// The store holds a trainer record and nothing for power or cadence, so both roles are filled by
// the trainer.
TEST_F(DevicesModelFixture, TrainerStandsInForPowerAndCadence)
{
    repo->rememberDetected("bt-kickr", "KICKR CORE", {DeviceType::trainer});
    make();
    model->setDevices(repo->load());
    EXPECT_TRUE(model->readsFromTrainer(DeviceType::power));
    const auto power = model->options(DeviceType::power);
    ASSERT_EQ(power.size(), 1u);
    EXPECT_EQ(power[0].source, DeviceOption::Source::trainer);
    EXPECT_TRUE(power[0].inUse);
    // The two methods differ on purpose in this case: the general word for the source, the device
    // name for the list.
    EXPECT_EQ(model->sourceName(DeviceType::power), "Trainer");
    EXPECT_EQ(model->inUseNames(DeviceType::power), "KICKR CORE");
    // Trainer not connected: power offline with the trainer's words.
    EXPECT_EQ(model->status(DeviceType::power), DeviceRoleStatus::offline);
    EXPECT_EQ(model->slot(DeviceType::power, std::nullopt).line, "Trainer: no reading yet");
    // Once connected, the role is no longer offline, but without a reading it waits; passing a
    // reading turns the same slot live.
    trainer->connectionPublisher.send(TrainerConnection::connected);
    EXPECT_EQ(model->slot(DeviceType::power, std::nullopt).state, DeskSlotState::waiting);
    const auto live = model->slot(DeviceType::power, DeskDeviceReading {"200", "W"});
    EXPECT_EQ(live.state, DeskSlotState::live);
    EXPECT_EQ(live.line, "Trainer");
    EXPECT_TRUE(live.fromTrainer);
    const auto owned = model->ownedDevices();
    ASSERT_EQ(owned.size(), 1u);
    // Power and cadence are listed although no such records exist, because the trainer supplies
    // them.
    EXPECT_EQ(owned[0].roles, (std::vector<DeviceType> {DeviceType::trainer, DeviceType::power, DeviceType::cadence}));
}

// Starts with nothing paired and nothing found, then adds three trainers and expects the one with
// the strongest signal, -50, as the suggestion.
TEST_F(DevicesModelFixture, EmptyBoardAndSuggestions)
{
    make();
    const auto slot = model->slot(DeviceType::trainer, std::nullopt);
    EXPECT_EQ(slot.state, DeskSlotState::scanning);
    EXPECT_EQ(slot.title, "Pair your trainer");
    EXPECT_EQ(slot.line, "Looking for trainers\u2026");
    EXPECT_EQ(model->slot(DeviceType::power, std::nullopt).line, "Comes with your trainer");
    EXPECT_EQ(model->slot(DeviceType::heartRate, std::nullopt).line, "Optional");
    EXPECT_EQ(model->slot(DeviceType::controller, std::nullopt).line, "Optional");
    scan({kickr(), {"bt-2", "Neo", {"1826"}, -60}, {"bt-3", "Flux", {"1826"}, -70}});
    const auto suggest = model->slot(DeviceType::trainer, std::nullopt);
    EXPECT_EQ(suggest.state, DeskSlotState::suggest);
    EXPECT_EQ(suggest.line, "3 nearby. Yours is usually the strongest.");
    EXPECT_EQ(suggest.suggestion->id(), "bt-kickr");
    // The same board gives different header texts depending on whether a ride is on, which is the
    // only thing the argument changes here.
    EXPECT_EQ(model->deskHeader(false).subtitle, "Wake your devices and keep them close. Start with your trainer.");
    EXPECT_EQ(model->deskHeader(true).title, "Wake your trainer");
}

// The card the board shows for a role: the live reading of the shared readings, the trainer
// standing in, the suggested device as its row; no card for a role that is none.
TEST_F(DevicesModelFixture, TheSlotCardCarriesTheLiveReadingAndTheSuggestion)
{
    repo->rememberDetected("bt-kickr", "KICKR CORE", {DeviceType::trainer});
    make();
    model->setDevices(repo->load());
    trainer->connectionPublisher.send(TrainerConnection::connected);
    // Uses the same trainer and clock as the model, so a single sample reaches both.
    DeskLiveReadings live(trainer, clock);
    // Connected but no sample yet: neither the empty readings nor a null pointer gives a value,
    // and the slot waits.
    EXPECT_FALSE(model->slotFor("power", &live).hasReading);
    EXPECT_EQ(model->slotFor("power", nullptr).state, "waiting");

    const int before = live.revision();
    TrainerSample sample;
    sample.powerWatts = 200;
    // Time is taken from the test's clock, so the sample is as old as the clock says and not tied
    // to real time.
    sample.powerMeasuredAt = clock.now();
    trainer->samplePublisher.send(sample);
    // The revision must move with a new sample, since it is how a change of readings can be
    // noticed.
    EXPECT_GT(live.revision(), before);
    const DeskDeviceSlotCard power = model->slotFor("power", &live);
    EXPECT_EQ(power.type, "power");
    EXPECT_EQ(power.state, "live");
    EXPECT_TRUE(power.hasReading);
    EXPECT_EQ(power.readingValue, "200");
    EXPECT_EQ(power.readingUnit, "W");
    EXPECT_EQ(power.line, "Trainer");
    EXPECT_TRUE(power.fromTrainer);
    EXPECT_FALSE(power.hasSuggestion);

    // An unknown role gives a card equal to a default one, so the views get empty fields instead
    // of an error.
    EXPECT_EQ(model->slotFor("bogus", &live), DeskDeviceSlotCard {});

    scan({strap("bt-hr", "Polar H10", -55)});
    const DeskDeviceSlotCard heart = model->slotFor("heartRate", &live);
    EXPECT_EQ(heart.state, "suggest");
    ASSERT_TRUE(heart.hasSuggestion);
    EXPECT_EQ(heart.suggestion.id, "bt-hr");
    EXPECT_EQ(heart.suggestion.name, "Polar H10");
    EXPECT_EQ(heart.suggestion.source, "nearby");
    // The sample carried watts only, so the heart rate card has a suggestion and no reading.
    EXPECT_FALSE(heart.hasReading);
}

// The lists the page's views read: the options of a role, the rider's devices with their roles,
// the devices found nearby, the header, and no ANT+ line without a stick's status.
TEST_F(DevicesModelFixture, TheViewsReadTypedLines)
{
    // Remembered as a trainer alone, so the power option below comes from the trainer filling in,
    // not from a power record.
    repo->rememberDetected("bt-kickr", "KICKR CORE", {DeviceType::trainer});
    make();
    model->setDevices(repo->load());
    scan({strap("bt-hr", "Polar H10", -55)});
    const QList<DeskDeviceOptionLine> power = model->optionsFor("power");
    ASSERT_EQ(power.size(), 1);
    EXPECT_EQ(power[0].source, "trainer");
    EXPECT_TRUE(power[0].inUse);
    EXPECT_TRUE(power[0].standIn);
    // The one entry is added for the trainer filling in; the full set of roles appears in the
    // owned list further down.
    EXPECT_EQ(power[0].roles, QStringList {"trainer"});
    EXPECT_EQ(power[0].useLabel, "KICKR CORE, in use");
    EXPECT_TRUE(model->optionsFor("bogus").isEmpty());

    const QList<DeskOwnedDeviceLine> owned = model->ownedDeviceList();
    ASSERT_EQ(owned.size(), 1);
    EXPECT_EQ(owned[0], (DeskOwnedDeviceLine {"bt-kickr", "KICKR CORE", {"trainer", "power", "cadence"}, true}));
    EXPECT_EQ(model->nearbyDeviceList(), (QList<DeskNearbyDeviceLine> {{"bt-hr", "Polar H10"}}));
    const QList<DeskNearbyOptionLine> rows = model->nearbyRowList();
    // The strap is the only device found that isn't owned, and it fits one role, so there is a
    // single row.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].role, "heartRate");
    EXPECT_EQ(rows[0].option.id, "bt-hr");
    EXPECT_EQ(model->header(true), (DeskDevicesHeaderLine {"Wake your trainer", "The ride starts as soon as your trainer connects."}));
    EXPECT_EQ(model->antPlusLine(), DeskANTPlusLine {});
}

TEST_F(DevicesModelFixture, ScanResultsArriveAtMostEveryHalfSecondNewestWins)
{
    make();
    clock.advance(1); // past the interval of the replayed empty list
    int changes = 0;
    QObject::connect(model.get(), &DevicesViewModel::changed, [&] { ++changes; });
    trainer->discoveryPublisher.send({strap("a", "A", -50)});
    EXPECT_EQ(model->scanResults().size(), 1u); // the first at once
    // Both of these lists arrive within the interval. The second replaces the first, so the list
    // with "b" is never shown.
    trainer->discoveryPublisher.send({strap("a", "A", -50), strap("b", "B", -50)});
    trainer->discoveryPublisher.send({strap("c", "C", -50)});
    EXPECT_EQ(model->scanResults()[0].id, "a");
    // 0.49 and then 0.02 fall on either side of the half second: still "a" before it, "c" after
    // it.
    clock.advance(0.49);
    EXPECT_EQ(model->scanResults()[0].id, "a");
    clock.advance(0.02);
    ASSERT_EQ(model->scanResults().size(), 1u);
    EXPECT_EQ(model->scanResults()[0].id, "c");
    // One change for the list applied at once and one for the list held back; the replaced one
    // causes none.
    EXPECT_EQ(changes, 2);
    trainer->discoveryPublisher.send({strap("c", "C", -50)}); // equal: no change
    clock.advance(1);
    EXPECT_EQ(changes, 2);
}

// The trainer device holds two records. Forgetting it releases it once for each role, which gives
// two releases, and leaves the strap alone.
TEST_F(DevicesModelFixture, ForgetDropsEveryRoleOfTheDevice)
{
    repo->rememberDetected("bt-kickr", "KICKR CORE", {DeviceType::trainer, DeviceType::power});
    repo->rememberDetected("hr1", "Strap", {DeviceType::heartRate});
    make();
    model->setDevices(repo->load());
    model->forget(model->ownedDevices()[0]);
    ASSERT_EQ(model->devices().size(), 1u);
    EXPECT_EQ(model->devices()[0].id, "hr1");
    EXPECT_EQ(trainer->released.size(), 2u);
    EXPECT_FALSE(model->error());
}

TEST(DeskTabOutlineTest, CornersByGapBesideTheTab)
{
    const DeskTabOutline::Rect panel {0, 100, 600, 200};
    EXPECT_EQ(DeskTabOutline::corners({100, 0, 150, 100}, panel, 16).size(), 8u);
    EXPECT_EQ(DeskTabOutline::corners({0.5, 0, 150, 100}, panel, 16).size(), 6u);
    EXPECT_EQ(DeskTabOutline::corners({0, 0, 600, 100}, panel, 16).size(), 4u);
    // A narrow gap shrinks both junction radii in proportion.
    const auto narrow = DeskTabOutline::corners({100, 0, 486, 100}, panel, 16);
    // The tab ends at 100 + 486 = 586, which leaves a gap of 14. The radii 12 and 16 need 28, so
    // both are halved, to 6 and 8.
    EXPECT_DOUBLE_EQ(narrow[2].radius, 12 * 14.0 / 28);
    EXPECT_DOUBLE_EQ(narrow[3].radius, 16 * 14.0 / 28);
}

TEST(DevicePairingAnalyticsTest, FailureCodes)
{
    struct Case {
        std::optional<std::string> message;
        std::string code;
    };
    // Codes are derived from the message text. A text that matches nothing and a missing text both
    // end as "other".
    const std::vector<Case> cases {
        {"Bluetooth is unavailable. Check Bluetooth access", "bluetooth_off"},
        {"The trainer did not connect within 15 seconds.", "connect_timeout"},
        {"No FE-C control", "no_ftms"},
        {"something", "other"},
        {std::nullopt, "other"},
    };
    // The first argument is null throughout, so the code comes from the message alone.
    for (const auto& c : cases)
        EXPECT_EQ(DevicePairingAnalytics::pairingFailureCode(nullptr, c.message), c.code);
    // A value that isn't recognised is reported as "other" instead of being passed on as it is.
    const auto props = DevicePairingAnalytics::trainerPairedProperties("Wahoo KICKR", std::string("weird"));
    ASSERT_EQ(props.size(), 3u);
    EXPECT_EQ(std::get<std::string>(props[2].second), "other");
}

} // namespace
} // namespace tarvik
