#pragma once

#include "devices/ANTPlusStatus.h"
#include "devices/ControllerNavigation.h"
#include "devices/DeviceType.h"
#include "devices/DiscoveredDevice.h"
#include "devices/ShiftInput.h"
#include "devices/TrainerConnection.h"
#include "devices/TrainerSample.h"
#include "foundation/Publisher.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// The one device contract of the app: find devices, connect a trainer and extra sensors per
// role, deliver merged samples, carry ERG targets, grades and pause, resume and end to the
// trainer. Implemented by the ANT+ service, the Bluetooth link, the combined service, the demo
// wrapper and the simulated and fake services; callers hold it by reference.
//
// Main thread only: every member is called there and every publisher delivers there. Work that
// waits on a radio or a stick shows itself later through the publishers and connectionError().
// Operations that throw throw TrainerServiceError or an error of the transport below.
class TrainerService {
public:
    using ControllerStatuses = std::map<std::string, std::string>;

    virtual ~TrainerService() = default;

    // The complete current list of devices the service can offer; replays to a new receiver.
    virtual Publisher<std::vector<DiscoveredDevice>>& discovered() = 0;
    // The trainer connection state; replays to a new receiver.
    virtual Publisher<TrainerConnection>& connection() = 0;
    // Merged samples as they are produced; no replay.
    virtual Publisher<TrainerSample>& samples() = 0;

    // The current value of connection().
    virtual TrainerConnection connectionState() const = 0;
    // The device held as trainer (connected or being connected).
    virtual std::optional<std::string> connectedTrainerID() const = 0;
    // Text of the last trainer connection failure, until the next attempt starts.
    virtual std::optional<std::string> connectionError() const = 0;

    // Starts discovery or keeps it running; throws when the radio cannot be used.
    virtual void startScan() = 0;
    virtual void stopScan() = 0;
    // Makes `id` the trainer, releasing a different one held before; throws unknownDevice for an
    // id the service cannot reach.
    virtual void connect(const std::string& id) = 0;
    // Connects `id` in an extra role beside the trainer; the role trainer means connect(id).
    virtual void connectExtra(const std::string& id, DeviceType role) = 0;
    // Releases `id` from `role`; the held trainer with the role trainer publishes disconnected.
    virtual void disconnectExtra(const std::string& id, DeviceType role) = 0;
    // Part of the contract but called by nothing.
    virtual void disconnect() = 0;

    virtual void setErgTarget(int watts) = 0;
    // Grade as a fraction: 0.05 is a 5 % climb.
    virtual void setSimulation(double grade) = 0;
    virtual void pauseTraining() = 0;
    // The last ERG target or grade applies again.
    virtual void resumeTraining() = 0;
    // Gives up control of the trainer.
    virtual void endTraining() = 0;

    // Shift and ride commands from handlebar controllers.
    virtual Publisher<ShiftInput>& shiftInputs() = 0;
    // Menu navigation from controllers; by default a stream that ends without a value.
    virtual Publisher<ControllerNavigation>& navigationInputs();
    // Short status texts of the connected controllers by device id; by default one empty map.
    virtual Publisher<ControllerStatuses>& controllerStatuses();
    // The ANT+ stick status; nullptr for a service without an ANT+ side.
    virtual Publisher<ANTPlusStatus>* antPlusStatus() = 0;

    // Rider and bike mass for the trainer's simulation mode.
    virtual void configureRider(double weightKG, double bikeWeightKG) = 0;

protected:
    TrainerService() = default;
    TrainerService(const TrainerService&) = delete;
    TrainerService& operator=(const TrainerService&) = delete;
};

} // namespace tarvik
