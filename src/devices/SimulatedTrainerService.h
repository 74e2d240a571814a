#pragma once

#include "devices/FakeTrainerService.h"

#include <string_view>
#include <vector>

namespace tarvik {

// The offline trainer "tarvik Offline Trainer": a fake service that, while connected, produces
// one sample from its ERG target each time the ride clock calls tick(elapsed).
class SimulatedTrainerService : public FakeTrainerService {
public:
    static constexpr std::string_view simulatorID = "velmora-simulator";

    SimulatedTrainerService(int targetWatts, std::vector<DiscoveredDevice> nearby = {}, std::set<std::string> unknownDevices = {});

    int targetWatts;
    std::vector<DiscoveredDevice> nearby; // listed after the simulator

    // Lists the simulator followed by `nearby`.
    void startScan() override;
    // Only the simulator connects; any other id throws unknownDevice.
    void connect(const std::string& id) override;
    // Aims at the watts, at least 0; records the value as given.
    void setErgTarget(int watts) override;
    // Aims at 150 W whatever the grade; records the grade.
    void setSimulation(double grade) override;

    // Publishes the sample of ride time `elapsed` (seconds) while connected.
    void tick(double elapsed);
};

} // namespace tarvik
