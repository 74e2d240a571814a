#pragma once

#include "devices/DeviceType.h"
#include "devices/DiscoveredDevice.h"
#include "devices/LocalRememberedDevicesRepository.h"
#include "devices/RememberedDevice.h"
#include "devices/TrainerConnection.h"
#include "devices/TrainerSample.h"
#include "devices/TrainerService.h"
#include "foundation/Clock.h"
#include "foundation/Subscription.h"
#include "onboarding/FirstRideDeviceRow.h"

#include <QList>
#include <QObject>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// The devices as step 1 of onboarding shows them: the trainers and the other sensors in reach,
// each row's state (idle, pairing, ready) and live reading, and the one-tap connect of a row.
// Over the trainer service and the remembered devices directly; the devices page model offers
// the same device choices and takes this model's place under the step once it exists.
class FirstRideDevices final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QList<tarvik::FirstRideDeviceRow> trainers READ trainerRows NOTIFY changed)
    Q_PROPERTY(QList<tarvik::FirstRideDeviceRow> sensors READ sensorRows NOTIFY changed)
    Q_PROPERTY(bool trainerReady READ trainerReady NOTIFY changed)
    Q_PROPERTY(QString error READ errorText NOTIFY changed)
    Q_PROPERTY(bool pairing READ pairing NOTIFY changed)

public:
    enum class State { idle,
                       pairing,
                       ready };
    enum class Source { paired,
                        nearby };

    // One device choice for a role.
    struct Option {
        Source source = Source::nearby;
        std::string id;
        std::string name;
        bool inUse = false;
        std::optional<int> bars;
        bool notNearby = false;
        bool operator==(const Option&) const = default;
    };
    // One row of the step: a choice and the role it is listed for.
    struct Device {
        Option option;
        DeviceType type = DeviceType::trainer;
        bool operator==(const Device&) const = default;
    };

    FirstRideDevices(std::shared_ptr<TrainerService> trainer, std::shared_ptr<LocalRememberedDevicesRepository> repository,
                     std::shared_ptr<const Clock> clock, QObject* parent = nullptr);
    ~FirstRideDevices() override;

    // The step comes on screen: remembered devices loaded, error and paired id cleared, scan started.
    Q_INVOKABLE void appear();
    Q_INVOKABLE void disappear();
    Q_INVOKABLE void connectDevice(const QString& id, const QString& type);

    std::vector<Option> options(DeviceType role) const;
    std::vector<Device> trainers() const;
    std::vector<Device> sensors() const;
    bool trainerReady() const;
    State state(const Device& device) const;
    std::optional<std::string> reading(const Device& device) const;
    void connect(const Device& device);
    const std::optional<std::string>& error() const { return failure; }
    const std::optional<std::string>& pairingID() const { return pairingDevice; }
    const std::optional<TrainerSample>& latest() const { return lastSample; }

    // How strong a signal reads in bars (0...4), from dBm.
    static std::optional<int> bars(std::optional<int> rssi);
    // The row of a device in a state, with its reading while ready.
    static FirstRideDeviceRow rowOf(const Device& device, State state, const std::optional<std::string>& reading);
    // Marks the suggested trainer, the first idle one, while no trainer is ready.
    static void suggest(QList<FirstRideDeviceRow>& trainerRows, bool trainerReady);

signals:
    void changed();

private:
    QList<FirstRideDeviceRow> rows(const std::vector<Device>& list, bool trainers) const;
    QList<FirstRideDeviceRow> trainerRows() const { return rows(trainers(), true); }
    QList<FirstRideDeviceRow> sensorRows() const { return rows(sensors(), false); }
    QString errorText() const { return failure ? QString::fromStdString(*failure) : QString(); }
    bool pairing() const { return pairingDevice.has_value(); }
    std::optional<RememberedDevice> activeTrainer() const;
    void pair(const Option& option, DeviceType role);
    void toggle(const Option& option, DeviceType role);
    void setError(std::optional<std::string> text);
    void reloadRemembered();

    std::shared_ptr<TrainerService> trainer;
    std::shared_ptr<LocalRememberedDevicesRepository> repository;
    std::shared_ptr<const Clock> clock;
    std::vector<RememberedDevice> remembered;
    std::vector<DiscoveredDevice> discovered;
    TrainerConnection connection = TrainerConnection::disconnected;
    std::optional<TrainerSample> lastSample;
    std::optional<std::string> failure;
    std::optional<std::string> pairingDevice;
    std::optional<std::string> pairedDevice;
    Subscription discoveredSubscription;
    Subscription connectionSubscription;
    Subscription sampleSubscription;
};

} // namespace tarvik
