#pragma once

#include "devices/ConnectedDeviceReporting.h"
#include "devices/SensorMerger.h"
#include "devices/TrainerService.h"
#include "foundation/CurrentValuePublisher.h"
#include "foundation/PassthroughPublisher.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace tarvik {

// The Bluetooth link and the ANT+ service as one trainer service: one device list, each command
// to the side that holds the device, the trainer's state from the side that holds it, and both
// sides' power, cadence and heart rate joined through a merger of its own, so a meter on one side
// and a trainer on the other are arbitrated as if on one side. Main thread only.
class CombinedTrainerService final : public TrainerService, public ConnectedDeviceReporting {
public:
    enum class Side { bluetooth, antPlus };

    CombinedTrainerService(std::shared_ptr<TrainerService> bluetooth, std::shared_ptr<TrainerService> antPlus,
                           std::function<Date()> now);

    // "ant:" ids belong to the ANT+ side, every other id to Bluetooth.
    static Side side(const std::string& id);

    Publisher<std::vector<DiscoveredDevice>>& discovered() override { return discoveredSubject; }
    Publisher<TrainerConnection>& connection() override { return connectionSubject; }
    Publisher<TrainerSample>& samples() override { return sampleSubject; }
    TrainerConnection connectionState() const override { return connectionSubject.value(); }
    std::optional<std::string> connectedTrainerID() const override { return service(trainerSide).connectedTrainerID(); }
    std::optional<std::string> connectionError() const override { return service(trainerSide).connectionError(); }

    // A failing ANT+ scan is ignored; the Bluetooth side's error is thrown.
    void startScan() override;
    void stopScan() override;
    void connect(const std::string& id) override;
    void connectExtra(const std::string& id, DeviceType role) override;
    void disconnectExtra(const std::string& id, DeviceType role) override;
    void disconnect() override {}

    void setErgTarget(int watts) override { service(trainerSide).setErgTarget(watts); }
    void setSimulation(double grade) override { service(trainerSide).setSimulation(grade); }
    void pauseTraining() override { service(trainerSide).pauseTraining(); }
    void resumeTraining() override { service(trainerSide).resumeTraining(); }
    void endTraining() override { service(trainerSide).endTraining(); }

    Publisher<ShiftInput>& shiftInputs() override { return bluetooth->shiftInputs(); }
    Publisher<ControllerNavigation>& navigationInputs() override { return bluetooth->navigationInputs(); }
    Publisher<ControllerStatuses>& controllerStatuses() override { return bluetooth->controllerStatuses(); }
    Publisher<ANTPlusStatus>* antPlusStatus() override { return antPlus->antPlusStatus(); }
    void configureRider(double weightKG, double bikeWeightKG) override;

    // ANT+ devices are never listed as connected.
    std::set<std::string> connectedDeviceIDs() const override;
    std::optional<std::string> trainerProtocol() const override;
    std::map<std::string, std::string> deviceInfo(const std::string& id) const override;

    Side heldTrainerSide() const { return trainerSide; }

private:
    struct Latest {
        TrainerSample sample;
        Date at;
    };
    struct Offered {
        std::optional<Date> at;
        SensorSource source = SensorSource::trainer;
    };

    TrainerService& service(Side s) const { return s == Side::bluetooth ? *bluetooth : *antPlus; }
    void connectionFrom(Side s, TrainerConnection state);
    void devicesFrom(Side s, const std::vector<DiscoveredDevice>& devices);
    void sampleFrom(Side s, const TrainerSample& sample);
    SensorSource fallbackSource(SensorField field, Side s) const;
    void offer(const TrainerSample& sample, Side s, Date at);
    TrainerSample merged() const;

    std::shared_ptr<TrainerService> bluetooth;
    std::shared_ptr<TrainerService> antPlus;
    std::function<Date()> now;
    Side trainerSide = Side::bluetooth;
    std::map<DeviceType, Side> sensorSides;
    std::map<Side, Latest> latest;
    SensorMerger merger;
    std::map<Side, std::map<SensorField, Offered>> offered;
    CurrentValuePublisher<TrainerConnection> connectionSubject;
    PassthroughPublisher<TrainerSample> sampleSubject;
    CurrentValuePublisher<std::vector<DiscoveredDevice>> discoveredSubject;
    std::map<Side, std::vector<DiscoveredDevice>> found;
    // Last, so they end before anything their receivers touch.
    std::vector<Subscription> subscriptions;
};

} // namespace tarvik
