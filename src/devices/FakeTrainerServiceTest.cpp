/*
 * Pins down the behaviour that other tests rely on when they use the fake service: its initial
 * state, its command records, the effect of releasing devices, and its controller streams. Each
 * test builds its own instance, so no records carry over.
 */
#include "devices/FakeTrainerService.h"

#include "devices/TrainerServiceError.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using Pair = FakeTrainerService::Pair;

TEST(FakeTrainerService, AFreshServiceListsNothingAndIsDisconnected)
{
    FakeTrainerService fake;
    std::vector<std::vector<DiscoveredDevice>> lists;
    std::vector<TrainerConnection> states;
    Subscription a = fake.discovered().subscribe([&](const auto& list) { lists.push_back(list); });
    Subscription b = fake.connection().subscribe([&](const TrainerConnection& state) { states.push_back(state); });
    // Expects one delivery holding an empty list, not zero deliveries: subscribing alone hands
    // over the current value. The same goes for the disconnected state below.
    EXPECT_EQ(lists, (std::vector<std::vector<DiscoveredDevice>> {{}}));
    EXPECT_EQ(states, (std::vector<TrainerConnection> {TrainerConnection::disconnected}));
    EXPECT_EQ(fake.connectedTrainerID(), std::nullopt);
    EXPECT_EQ(fake.connectionError(), std::nullopt);
    EXPECT_EQ(fake.antPlusStatus(), nullptr);

    fake.startScan();
    // Looks only at the latest delivery, since the initial empty list is still the first entry.
    EXPECT_EQ(lists.back(), (std::vector<DiscoveredDevice> {{"fake", "Fake Kickr", {"1826"}, std::nullopt}}));
}

TEST(FakeTrainerService, RecordsEveryCommandInOrder)
{
    // Only the id "refused" makes connectExtra throw; other ids are accepted whatever their role.
    FakeTrainerService fake({"refused"});
    fake.connect("k");
    fake.setErgTarget(200);
    // A negative target is kept as given, which shows that the fake neither clamps nor checks
    // values.
    fake.setErgTarget(-5);
    fake.setSimulation(0.04);
    fake.pauseTraining();
    fake.resumeTraining();
    fake.endTraining();
    fake.connectExtra("h", DeviceType::heartRate);
    fake.connectExtra("t", DeviceType::trainer);
    // The refused pair must also be missing from the extras compared below, because the check
    // comes before the recording.
    EXPECT_THROW(fake.connectExtra("refused", DeviceType::power), TrainerServiceError);
    fake.stopScan();
    fake.stopScan();

    EXPECT_EQ(fake.connectedTrainerID(), "k");
    EXPECT_EQ(fake.connectionState(), TrainerConnection::connected);
    EXPECT_EQ(fake.ergTargets, (std::vector<int> {200, -5}));
    EXPECT_EQ(fake.simulationGrades, (std::vector<double> {0.04}));
    EXPECT_EQ(fake.trainingCommands, (std::vector<std::string> {"pause", "resume", "end"}));
    // The trainer role is recorded, not connected.
    EXPECT_EQ(fake.extras, (std::vector<Pair> {{"h", DeviceType::heartRate}, {"t", DeviceType::trainer}}));
    // Still "k" after connectExtra was called with "t" as trainer, so an extra never replaces the
    // connected trainer.
    EXPECT_EQ(fake.connectedTrainerID(), "k");
    EXPECT_EQ(fake.scanStops, 2);
}

// Covers both halves of the match: first the right role with a wrong id, then the right id with a
// wrong role, and last the pair that really disconnects.
TEST(FakeTrainerService, ReleasingTheConnectedTrainerDisconnectsOtherReleasesAreOnlyRecorded)
{
    FakeTrainerService fake;
    fake.connect("k");
    fake.disconnectExtra("other", DeviceType::trainer);
    fake.disconnectExtra("k", DeviceType::power);
    EXPECT_EQ(fake.connectionState(), TrainerConnection::connected);

    fake.disconnectExtra("k", DeviceType::trainer);
    EXPECT_EQ(fake.connectionState(), TrainerConnection::disconnected);
    EXPECT_EQ(fake.connectedTrainerID(), std::nullopt);
    // All three releases are listed in call order, including the two that changed nothing.
    EXPECT_EQ(fake.released, (std::vector<Pair> {{"other", DeviceType::trainer}, {"k", DeviceType::power}, {"k", DeviceType::trainer}}));
}

TEST(FakeTrainerService, ControllerStreamsUseTheContractsDefaults)
{
    FakeTrainerService fake;
    std::vector<ShiftInput> shifts;
    int navigations = 0;
    std::vector<TrainerService::ControllerStatuses> statuses;
    Subscription a = fake.shiftInputs().subscribe([&](const ShiftInput& input) { shifts.push_back(input); });
    // The fake overrides neither navigationInputs() nor controllerStatuses(), so these two
    // subscriptions exercise what the base class supplies.
    Subscription b = fake.navigationInputs().subscribe([&](const ControllerNavigation&) { ++navigations; });
    Subscription c = fake.controllerStatuses().subscribe([&](const auto& map) { statuses.push_back(map); });

    fake.shiftPublisher.send(ShiftInput::set(3));
    EXPECT_EQ(shifts, (std::vector<ShiftInput> {ShiftInput::set(3)}));
    EXPECT_EQ(navigations, 0);
    // The default status stream delivers a single empty map on subscription, while the navigation
    // stream stays silent, even after a shift is sent.
    EXPECT_EQ(statuses, (std::vector<TrainerService::ControllerStatuses> {{}}));
}

} // namespace
} // namespace tarvik
