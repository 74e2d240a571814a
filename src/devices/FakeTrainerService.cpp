/*
 * Implements the scan and connection commands by recording them and publishing canned results,
 * without any hardware.
 */
#include "devices/FakeTrainerService.h"

#include "devices/TrainerServiceError.h"

namespace tarvik {

FakeTrainerService::FakeTrainerService(std::set<std::string> unknownDevices) : unknownDevices(std::move(unknownDevices)) {}

void FakeTrainerService::startScan()
{
    discoveryPublisher.send({DiscoveredDevice {"fake", "Fake Kickr", {"1826"}, std::nullopt}});
}

void FakeTrainerService::connect(const std::string& id)
{
    // The id is set before the state goes out, so a subscriber that reacts to connected by asking
    // for the trainer id already finds it.
    trainerID = id;
    connectionPublisher.send(TrainerConnection::connected);
}

void FakeTrainerService::connectExtra(const std::string& id, DeviceType role)
{
    if (unknownDevices.contains(id))
        throw TrainerServiceError(TrainerServiceError::Kind::unknownDevice);
    extras.emplace_back(id, role);
}

void FakeTrainerService::disconnectExtra(const std::string& id, DeviceType role)
{
    released.emplace_back(id, role);
    // Id and role must both match; releasing "k" as a power meter leaves trainer "k" connected.
    if (role == DeviceType::trainer && trainerID == id) {
        trainerID.reset();
        connectionPublisher.send(TrainerConnection::disconnected);
    }
}

} // namespace tarvik
