#pragma once

#include "devices/ConnectedDeviceReporting.h"
#include "devices/DeviceType.h"
#include "devices/LocalRememberedDevicesRepository.h"
#include "devices/TrainerService.h"
#include "foundation/CurrentValuePublisher.h"
#include "foundation/KeyValueStore.h"
#include "foundation/PassthroughPublisher.h"
#include "foundation/Scheduler.h"
#include "foundation/Subscription.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// The trainer service the app holds: it wraps the live service (`physical`) and passes everything
// through, and when demo devices are switched on it also offers a demo trainer, heart-rate
// monitor, power meter and cadence sensor, so a rider can try a whole ride without hardware.
// A connected demo trainer answers ERG targets with a smoothed, slightly noisy power and
// publishes a sample each second; demo extras fill their fields into the samples of whatever
// else is connected. Main thread only; the one-second timer runs on the given scheduler.
class DemoDeviceTrainerService final : public TrainerService, public ConnectedDeviceReporting {
public:
    static constexpr std::string_view settingsKey = "velmora.demoDevices";
    static constexpr std::string_view demoPrefix = "velmora-demo-";
    static constexpr std::string_view demoTrainerID = "velmora-demo-trainer";
    // The demo devices switched off for a rider they are not offered to, kept for the review
    // account: the roles of the demo devices that were active, as a JSON array of raw values.
    static constexpr std::string_view setAsideKey = "velmora.demoDevices.setAside";
    // The demo devices that were active when the rider switched the demo off, in the same form:
    // switching it on again gives them back.
    static constexpr std::string_view switchedOffKey = "velmora.demoDevices.switchedOff";

    // A number drawn uniformly from [low, high]. Tests pass a fixed one.
    using Uniform = std::function<double(double low, double high)>;

    // `store` holds the demo switch; `devices` tells which demo extras are paired and active.
    // Everything but `uniform` (which defaults to a seeded generator) is required.
    DemoDeviceTrainerService(std::shared_ptr<TrainerService> physical, std::shared_ptr<KeyValueStore> store,
                             LocalRememberedDevicesRepository devices, Scheduler& scheduler, Uniform uniform = {});
    ~DemoDeviceTrainerService() override;

    // The four demo devices in role order (never a controller).
    static std::vector<DiscoveredDevice> demoDevices();
    static bool isDemoID(std::string_view id);

    bool demoEnabled() const { return enabledPublisher.value(); }
    bool demoTrainer() const { return demoTrainerPublisher.value(); }
    // The two flags as observable values; they send only on a real change.
    Publisher<bool>& demoEnabledValues() { return enabledPublisher; }
    Publisher<bool>& demoTrainerValues() { return demoTrainerPublisher; }

    // The connected demo extras that are also remembered and active (never the trainer). The ride
    // counts as a simulation when the demo trainer is held or this is not empty. A store that
    // cannot be read counts as nothing remembered.
    std::set<DeviceType> activeDemoExtras() const;

    // Stores the switch (a write error is thrown and nothing changes). Switching off drops the
    // demo trainer and extras and deactivates remembered demo devices, keeping which were active;
    // the first failure of that walk is thrown. Switching on again makes those active once more,
    // each unless another device took its role meanwhile, so the connector can pick them up.
    void setDemoEnabled(bool on);

    // Switches the demo devices off for a rider they are not offered to, as setDemoEnabled(false)
    // does, and first keeps in the store which demo devices were active, so that
    // restoreSetAside() gives them back to the rider they were on for. Nothing while they are off.
    void setAside();
    // Gives back what setAside() kept: the demo devices on, and each demo device that was active
    // active again, unless another device took its role meanwhile. False when nothing was kept.
    // Switching them off in between (setDemoEnabled(false)) drops what was kept.
    bool restoreSetAside();

    Publisher<std::vector<DiscoveredDevice>>& discovered() override { return discoveryPublisher; }
    Publisher<TrainerConnection>& connection() override { return connectionPublisher; }
    Publisher<TrainerSample>& samples() override { return samplePublisher; }
    TrainerConnection connectionState() const override { return connectionPublisher.value(); }
    std::optional<std::string> connectedTrainerID() const override;
    std::optional<std::string> connectionError() const override;

    // The devices linked now: the held demo trainer and connected demo extras, and what the
    // physical side reports. A demo device tells nothing about itself.
    std::set<std::string> connectedDeviceIDs() const override;
    std::optional<std::string> trainerProtocol() const override;
    std::map<std::string, std::string> deviceInfo(const std::string& id) const override;

    // A failing physical scan is swallowed while the demo is on: the demo devices still show.
    void startScan() override;
    void stopScan() override;
    void connect(const std::string& id) override;
    void connectExtra(const std::string& id, DeviceType role) override;
    void disconnectExtra(const std::string& id, DeviceType role) override;
    void disconnect() override;

    // While the demo trainer is held these only move its target power.
    void setErgTarget(int watts) override;
    void setSimulation(double grade) override;
    void pauseTraining() override;
    void resumeTraining() override;
    void endTraining() override;

    Publisher<ShiftInput>& shiftInputs() override { return physical->shiftInputs(); }
    Publisher<ControllerNavigation>& navigationInputs() override { return physical->navigationInputs(); }
    Publisher<ControllerStatuses>& controllerStatuses() override { return physical->controllerStatuses(); }
    Publisher<ANTPlusStatus>* antPlusStatus() override { return physical->antPlusStatus(); }
    void configureRider(double weightKG, double bikeWeightKG) override { physical->configureRider(weightKG, bikeWeightKG); }

private:
    void switchDemo(bool on);
    // The roles of the active demo devices, as the kept records hold them.
    std::string activeDemoRoles() const;
    // Makes the demo devices of the record under `key` active where their role is free, then
    // drops the record. False when there was none.
    bool giveBack(std::string_view key);
    void setDemoTrainer(bool held);
    void publishDiscovery();
    void publishSample();

    std::shared_ptr<TrainerService> physical;
    std::shared_ptr<KeyValueStore> store;
    LocalRememberedDevicesRepository devices;
    const Clock& clock;
    Uniform uniform;

    std::set<DeviceType> extras;         // demo extra roles connected
    int target = 150;                    // W, the demo trainer's target
    double power = 150.0;                // W, follows the target
    double heartRate = 120.0;            // bpm, follows the power
    TrainerSample latest;                // last physical sample
    std::vector<DiscoveredDevice> found; // last physical list

    CurrentValuePublisher<bool> enabledPublisher {false};
    CurrentValuePublisher<bool> demoTrainerPublisher {false};
    CurrentValuePublisher<std::vector<DiscoveredDevice>> discoveryPublisher;
    CurrentValuePublisher<TrainerConnection> connectionPublisher {TrainerConnection::disconnected};
    PassthroughPublisher<TrainerSample> samplePublisher;

    // Last, so they end before anything their callbacks touch goes.
    std::vector<Subscription> subscriptions;
    ScheduledWork timer;
};

} // namespace tarvik
