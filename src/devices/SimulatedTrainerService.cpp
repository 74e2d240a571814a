/*
 * Plays the part of a trainer without hardware. Commands set targetWatts and are recorded, and
 * tick() turns that target and the ride time into one sample, so the same target and time give the
 * same values. Nothing is published until connect() has been called with the simulator's id.
 */
#include "devices/SimulatedTrainerService.h"

#include "devices/TrainerServiceError.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

SimulatedTrainerService::SimulatedTrainerService(int targetWatts, std::vector<DiscoveredDevice> nearby,
                                                 std::set<std::string> unknownDevices)
    : FakeTrainerService(std::move(unknownDevices)), targetWatts(targetWatts), nearby(std::move(nearby))
{
}

void SimulatedTrainerService::startScan()
{
    std::vector<DiscoveredDevice> list;
    list.reserve(nearby.size() + 1);
    list.push_back(DiscoveredDevice {std::string(simulatorID), "tarvik Offline Trainer", {"1826"}, std::nullopt});
    list.insert(list.end(), nearby.begin(), nearby.end());
    discoveryPublisher.send(std::move(list));
}

void SimulatedTrainerService::connect(const std::string& id)
{
    if (id != simulatorID)
        throw TrainerServiceError(TrainerServiceError::Kind::unknownDevice);
    trainerID = id;
    connectionPublisher.send(TrainerConnection::connected);
}

void SimulatedTrainerService::setErgTarget(int watts)
{
    // Only the aim is limited to 0; the record below keeps a negative request as it came.
    targetWatts = std::max(0, watts);
    ergTargets.push_back(watts);
}

void SimulatedTrainerService::setSimulation(double grade)
{
    targetWatts = 150;
    simulationGrades.push_back(grade);
}

void SimulatedTrainerService::tick(double elapsed)
{
    if (connectionState() != TrainerConnection::connected)
        return;
    TrainerSample sample;
    // The power swings 6 % around the target: 200 W peaks at 212 and dips to 188.
    const double watts = std::round(targetWatts * (1.0 + 0.06 * std::sin(elapsed / 4.0)));
    // Clamped before the conversion: an absurd target must not overflow the integer.
    const int power = static_cast<int>(std::clamp(watts, 0.0, 1.0e9));
    sample.powerWatts = power;
    sample.cadenceRPM = 84.0 + 4.0 * std::sin(elapsed / 3.0);
    // Uses the rounded power: 200 W gives 28 + 50 / 20 = 30.5 km/h.
    const double speed = 28.0 + (power - 150) / 20.0;
    sample.speedKPH = speed;
    sample.trainerSpeedKPH = speed;
    // Limits the heart rate to 115 to 128. A 240 W target gives 120 / 12 = 10, so 128; the
    // division drops fractions, so -40 / 12 is -3.
    const int over = std::clamp(targetWatts - 120, -40, 120);
    sample.heartRateBPM = 118 + over / 12;
    samplePublisher.send(sample);
}

} // namespace tarvik
