#pragma once

#include "foundation/Scheduler.h"
#include "devices/ConnectedDeviceReporting.h"
#include "devices/CrankCadenceTracker.h"
#include "devices/SensorMerger.h"
#include "devices/TrainerService.h"
#include "devices/ant/FECBLELink.h"
#include "devices/bluetooth/BluetoothTransport.h"
#include "devices/bluetooth/FTMSControlLifecycle.h"
#include "devices/bluetooth/OpenBikeControl.h"
#include "devices/bluetooth/SarisControl.h"
#include "devices/bluetooth/ZwiftController.h"
#include "foundation/CurrentValuePublisher.h"
#include "foundation/PassthroughPublisher.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace tarvik {

// The trainer service for Bluetooth devices: at most one trainer and any number of extra
// devices (heart-rate monitors, power meters, cadence sensors, handlebar controllers), each
// opened for one or more roles. The trainer is driven over FTMS, FE-C over Bluetooth or the
// Saris vendor control, chosen per connection from its services; every measurement is merged
// into samples; controllers are handshaken, kept alive and decoded into inputs. Extra devices
// reconnect by themselves; a trainer failure is published as connectionError() in the rider's
// words, with a short code in the support log and the usage event. Main thread only.
class BluetoothTrainerLink final : public TrainerService, public ConnectedDeviceReporting, private BluetoothTransportOwner {
    friend struct BluetoothTrainerLinkInternals;

public:
    // Support-log lines by area ("bluetooth", "trainer", "sensor", "controller").
    using Log = std::function<void(std::string_view area, const std::string& line)>;
    // Usage events with their properties; the receiver drops them unless the rider allows analytics.
    using Analytics = std::function<void(const std::string& event, const std::map<std::string, std::string>& properties)>;

    struct ControllerLink {
        ZwiftController::Decoder zwift;
        OpenBikeControl::Decoder openBikeControl;
        std::optional<BluetoothCharacteristic> syncRX;
        std::optional<BluetoothCharacteristic> appInfo;
        std::set<std::string> notifying;
        // The handshake is sent once per controller link, answered or not.
        bool handshakeSent = false;
        ScheduledWork handshakeTimeout;
        ScheduledWork keepAlive;
    };

    static constexpr double connectTimeoutSeconds = 15.0;
    static constexpr double handshakeSeconds = 5.0;
    static constexpr double keepAliveSeconds = 3.0;
    // Devices listed by a scan; random-address rotation must not grow the list without end.
    static constexpr std::size_t maximumDiscovered = 64;

    // Becomes the transport's owner. `appVersion` is what controllers are told ("0" when absent).
    BluetoothTrainerLink(std::shared_ptr<BluetoothTransport> transport, Scheduler& scheduler, std::function<Date()> now,
                         Log log = {}, Analytics analytics = {}, std::optional<std::string> appVersion = std::nullopt);
    ~BluetoothTrainerLink() override;

    // TrainerService
    Publisher<std::vector<DiscoveredDevice>>& discovered() override { return discoveredSubject; }
    Publisher<TrainerConnection>& connection() override { return connectionSubject; }
    Publisher<TrainerSample>& samples() override { return sampleSubject; }
    TrainerConnection connectionState() const override { return connectionSubject.value(); }
    std::optional<std::string> connectedTrainerID() const override { return trainerID; }
    std::optional<std::string> connectionError() const override { return failure; }

    void startScan() override;
    void stopScan() override;
    void connect(const std::string& id) override;
    void connectExtra(const std::string& id, DeviceType role) override;
    void disconnectExtra(const std::string& id, DeviceType role) override;
    // Releases the trainer, as disconnectExtra with the trainer role does.
    void disconnect() override;

    void setErgTarget(int watts) override;
    void setSimulation(double grade) override;
    void pauseTraining() override;
    void resumeTraining() override;
    void endTraining() override;

    Publisher<ShiftInput>& shiftInputs() override { return shiftSubject; }
    Publisher<ControllerNavigation>& navigationInputs() override { return navigationSubject; }
    Publisher<ControllerStatuses>& controllerStatuses() override { return controllerStatusSubject; }
    Publisher<ANTPlusStatus>* antPlusStatus() override { return nullptr; }
    void configureRider(double weightKG, double bikeWeightKG) override;

    // ConnectedDeviceReporting
    std::set<std::string> connectedDeviceIDs() const override { return transport->connectedIDs(); }
    std::optional<std::string> trainerProtocol() const override;
    std::map<std::string, std::string> deviceInfo(const std::string& id) const override;

    const std::optional<SarisControl>& sarisControl() const { return saris; }
    const std::optional<FECBLELink>& fecChannel() const { return fec; }

    // "heartRate+power kickr": the device's role names, or "device", and its family.
    std::string logName(const std::string& id) const;

private:
    // Transport events.
    void radioOn() override;
    void radioOff(const std::string& message) override;
    void restore(const std::string& id) override;
    void scanStarted() override;
    void seen(const std::string& id, const std::string& name, const std::set<std::string>& services, int rssi) override;
    void note(const std::string& id, const std::string& key, const std::string& value) override;
    void connected(const std::string& id) override;
    void connectFailed(const std::string& id, const std::optional<std::string>& reason) override;
    void disconnected(const std::string& id, const std::optional<std::string>& reason) override;
    void discovered(const std::string& id, const std::vector<BluetoothService>& services) override;
    bool discoveryFailed(const std::string& id, const std::optional<std::string>& service) override;
    void subscribed(const std::string& id, const std::string& characteristic, bool ok) override;
    void received(const std::string& id, const std::string& characteristic, const std::optional<Data>& value) override;
    void written(const std::string& id, const std::string& characteristic, const std::optional<std::string>& error) override;

    // Link state.
    bool isTrainer(const std::string& id) const { return trainerID && *trainerID == id; }
    bool hasRole(const std::string& id, DeviceType role) const;
    std::string family(const std::string& id) const;
    std::string analyticsFamily() const;
    void open(const std::string& id, DeviceType role);
    void close(const std::string& id);
    bool reconnectSensor(const std::string& id);
    void forgetIfIdle(const std::string& id);
    void failTrainer(const std::string& message, const std::string& code);
    void resetControl();
    void armConnectionTimeout(const std::string& id);
    void requireConnected() const;
    // A trainer command over the protocol in use; `line` is logged for FTMS once the control took it.
    void command(const FECBLELink::Change& fecChange, const std::function<void()>& sarisStep,
                 const std::function<std::optional<Data>(FTMSControlLifecycle&)>& ftmsStep, const std::string& line);
    void reportConnected(const std::string& protocol, const std::string& readyLine);
    void publish(const SensorReading& reading, SensorSource source);
    void noteInfo(const std::string& id, const std::map<std::string, std::string>& info);
    void write(std::string_view area, const std::string& line) const;
    ControlCommandTrace trace(ControlCommandTrace::Link link) const;

    // FTMS.
    void sendControl(const Data& bytes);
    void controlTimedOut();
    void publishReadyIfPossible();
    void controlAnswered(const std::optional<Data>& value);

    // GATT set-up and routing.
    bool setUp(const BluetoothService& service, const std::string& id);
    void measurement(const std::string& id, const std::string& characteristic, const Data& value);

    // Saris vendor control.
    bool setUpSaris(const BluetoothService& service, const std::string& id);
    void sarisReady();
    void sarisCommand(const std::function<void(SarisControl&)>& change);
    void sarisWritten(const std::optional<std::string>& error);
    void sarisReceived(const Data& bytes);

    // FE-C over Bluetooth.
    void fecSubscribed(bool ok);
    void fecReceived(const Data& bytes);
    void fecWritten(const std::optional<std::string>& error);
    void fecWriteFrame(std::optional<Data> frame);
    void fecCommand(const FECBLELink::Change& change);

    // Controllers.
    void setUpController(const std::string& id, const BluetoothService& service);
    void controllerSubscribed(const std::string& id, const std::string& characteristic, bool ok);
    bool controllerReceived(const std::string& id, const std::string& characteristic, const Data& data);
    void setControllerStatus(const std::string& id, const std::optional<std::string>& status);
    void dropController(const std::string& id);
    void keepAliveStep(const std::string& id, const BluetoothCharacteristic& syncRX);
    void writeController(const Data& bytes, const BluetoothCharacteristic& characteristic, const std::string& id);

    std::shared_ptr<BluetoothTransport> transport;
    Scheduler& scheduler;
    std::function<Date()> now;
    Log log;
    Analytics analytics;
    std::string appVersion;

    CurrentValuePublisher<std::vector<DiscoveredDevice>> discoveredSubject;
    CurrentValuePublisher<TrainerConnection> connectionSubject {TrainerConnection::disconnected};
    PassthroughPublisher<TrainerSample> sampleSubject;
    PassthroughPublisher<ShiftInput> shiftSubject;
    PassthroughPublisher<ControllerNavigation> navigationSubject;
    CurrentValuePublisher<ControllerStatuses> controllerStatusSubject;

    std::map<std::string, std::set<DeviceType>> roles;
    std::optional<std::string> trainerID;
    SensorMerger merger;
    CrankCadenceTracker crank;
    CrankCadenceTracker powerCrank;
    CrankCadenceTracker trainerCrank;
    std::optional<BluetoothCharacteristic> controlPoint;
    ScheduledWork connectionTimer;
    ScheduledWork commandTimer;
    FTMSControlLifecycle controlSession;
    bool bikeNotificationsReady = false;
    bool bikeDataHasPower = false;
    std::optional<FECBLELink> fec;
    std::optional<BluetoothCharacteristic> fecWrite;
    std::optional<SarisControl> saris;
    std::optional<BluetoothCharacteristic> sarisPoint;
    ScheduledWork sarisTimer;
    std::optional<FECControl::Rider> rider;
    std::optional<std::string> failure;
    // Connected devices the link itself closed: the transport reports each such close as a
    // disconnect, which is no news about the trainer and must not undo a connect made since.
    std::set<std::string> closedByLink;
    std::map<std::string, ControllerLink> controllers;
    std::map<std::string, std::map<std::string, std::string>> reportedInfo;
    std::set<std::string> infoRead;
    std::map<std::string, double> lastSeen; // by the order of observations, for the list's bound
    double observations = 0;
    // Timers hold the link weakly through this.
    std::shared_ptr<BluetoothTrainerLink*> self;
};

} // namespace tarvik
