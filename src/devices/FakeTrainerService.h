#pragma once

#include "devices/DeviceType.h"
#include "devices/TrainerService.h"
#include "foundation/CurrentValuePublisher.h"
#include "foundation/PassthroughPublisher.h"

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tarvik {

// A scripted trainer service that records every command, for tests and previews of whatever
// drives a trainer. Its publishers are open: a test sends device lists, samples, connection
// states and shift inputs through them.
class FakeTrainerService : public TrainerService {
public:
    using Pair = std::pair<std::string, DeviceType>;

    explicit FakeTrainerService(std::set<std::string> unknownDevices = {});

    CurrentValuePublisher<std::vector<DiscoveredDevice>> discoveryPublisher;
    CurrentValuePublisher<TrainerConnection> connectionPublisher {TrainerConnection::disconnected};
    PassthroughPublisher<TrainerSample> samplePublisher;
    PassthroughPublisher<ShiftInput> shiftPublisher;

    std::vector<int> ergTargets;
    std::vector<double> simulationGrades;
    std::vector<std::string> trainingCommands; // "pause", "resume", "end"
    std::vector<Pair> extras;                  // every accepted connectExtra
    std::vector<Pair> released;                // every disconnectExtra
    std::optional<std::string> trainerID;      // behind connectedTrainerID()
    int scanStops = 0;
    std::set<std::string> unknownDevices; // ids connectExtra refuses

    Publisher<std::vector<DiscoveredDevice>>& discovered() override { return discoveryPublisher; }
    Publisher<TrainerConnection>& connection() override { return connectionPublisher; }
    Publisher<TrainerSample>& samples() override { return samplePublisher; }
    TrainerConnection connectionState() const override { return connectionPublisher.value(); }
    std::optional<std::string> connectedTrainerID() const override { return trainerID; }
    std::optional<std::string> connectionError() const override { return std::nullopt; }

    // Lists one device, "Fake Kickr".
    void startScan() override;
    void stopScan() override { ++scanStops; }
    void connect(const std::string& id) override;
    // Records the pair, also for the role trainer (no connect); throws unknownDevice for the ids
    // in unknownDevices, recording nothing.
    void connectExtra(const std::string& id, DeviceType role) override;
    void disconnectExtra(const std::string& id, DeviceType role) override;
    void disconnect() override {}

    void setErgTarget(int watts) override { ergTargets.push_back(watts); }
    void setSimulation(double grade) override { simulationGrades.push_back(grade); }
    void pauseTraining() override { trainingCommands.emplace_back("pause"); }
    void resumeTraining() override { trainingCommands.emplace_back("resume"); }
    void endTraining() override { trainingCommands.emplace_back("end"); }

    Publisher<ShiftInput>& shiftInputs() override { return shiftPublisher; }
    Publisher<ANTPlusStatus>* antPlusStatus() override { return nullptr; }
    void configureRider(double, double) override {}
};

} // namespace tarvik
