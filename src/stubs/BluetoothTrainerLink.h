/*
 * Answers the whole TrainerService interface without a device behind it. Observers get publishers
 * that live inside the object, and the plain getters report no trainer and no error. Calls that
 * stop, disconnect or configure something do nothing, while connecting and controlling throw from
 * the source file.
 */
#pragma once

#include "devices/TrainerService.h"
#include "foundation/CurrentValuePublisher.h"
#include "foundation/PassthroughPublisher.h"
#include "foundation/SilentPublisher.h"

namespace tarvik {

// Stand-in for the Bluetooth side of the trainer services until the Bluetooth link exists: it
// lists nothing, stays disconnected and refuses every device as unknown.
class BluetoothTrainerLink final : public TrainerService {
public:
    // The publishers are returned by reference to members, so a subscriber must not use one after
    // this link is destroyed.
    Publisher<std::vector<DiscoveredDevice>>& discovered() override { return devices; }
    Publisher<TrainerConnection>& connection() override { return state; }
    Publisher<TrainerSample>& samples() override { return sampleStream; }
    TrainerConnection connectionState() const override { return state.value(); }
    std::optional<std::string> connectedTrainerID() const override { return std::nullopt; }
    std::optional<std::string> connectionError() const override { return std::nullopt; }

    // Scanning does nothing and does not throw, so callers can start and stop it without special
    // handling.
    void startScan() override {}
    void stopScan() override {}
    void connect(const std::string& id) override;
    void connectExtra(const std::string& id, DeviceType role) override;
    void disconnectExtra(const std::string&, DeviceType) override {}
    void disconnect() override {}

    void setErgTarget(int) override;
    void setSimulation(double) override;
    void pauseTraining() override;
    void resumeTraining() override;
    void endTraining() override;

    Publisher<ShiftInput>& shiftInputs() override { return shifts; }
    // Null here, so callers must check the pointer before subscribing.
    Publisher<ANTPlusStatus>* antPlusStatus() override { return nullptr; }
    void configureRider(double, double) override {}

private:
    CurrentValuePublisher<std::vector<DiscoveredDevice>> devices;
    // connection() and connectionState() both read this one member, so they cannot disagree.
    CurrentValuePublisher<TrainerConnection> state {TrainerConnection::disconnected};
    PassthroughPublisher<TrainerSample> sampleStream;
    SilentPublisher<ShiftInput> shifts;
};

} // namespace tarvik
