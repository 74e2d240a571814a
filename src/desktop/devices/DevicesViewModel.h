#pragma once

#include "desktop/devices/DeskANTPlusLine.h"
#include "desktop/devices/DeskDeviceOptionLine.h"
#include "desktop/devices/DeskDeviceReading.h"
#include "desktop/devices/DeskDeviceSlotCard.h"
#include "desktop/devices/DeskDevicesHeaderLine.h"
#include "desktop/devices/DeskNearbyDeviceLine.h"
#include "desktop/devices/DeskNearbyOptionLine.h"
#include "desktop/devices/DeskOwnedDeviceLine.h"
#include "desktop/devices/DeskOwnedDevice.h"
#include "desktop/devices/DeskSlot.h"
#include "desktop/devices/DeviceOption.h"
#include "desktop/devices/DevicePairingAnalytics.h"
#include "desktop/devices/DeviceRoleStatus.h"
#include "devices/ANTPlusStatus.h"
#include "devices/LocalRememberedDevicesRepository.h"
#include "devices/TrainerService.h"
#include "foundation/ScheduledWork.h"
#include "foundation/Scheduler.h"
#include "foundation/Subscription.h"

#include <QList>
#include <QObject>
#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

class DeskLiveReadings;

// The model behind the devices page: the rider's remembered devices and the latest scan results,
// pairing a found device into a role, switching a remembered one on or off, and what the trainer
// service reports (connection, latest sample, controller notes, ANT+ stick). It watches a freshly
// paired trainer until its connection comes up or fails, reports the outcome to usage analytics,
// and undoes a failed try of a power-only Bluetooth device as the trainer. It never loads the
// devices or starts a scan by itself: the page does when it comes on screen.
//
// The options per role, the board (slots, owned and nearby devices) and the role texts derived
// from the devices in use are computed afresh on each read (DevicesViewModelOptions.cpp,
// DevicesViewModelBoard.cpp). Main thread only; every write notifies only on a real change.
class DevicesViewModel final : public QObject {
    Q_OBJECT
    // Bumped on every change of observed state; QML reads it to re-evaluate derived calls.
    Q_PROPERTY(int revision READ revision NOTIFY changed)
    Q_PROPERTY(QString error READ errorText WRITE setErrorText NOTIFY changed)
    Q_PROPERTY(QString pairingID READ pairingIDText NOTIFY changed)
    Q_PROPERTY(QString pairedID READ pairedIDText WRITE setPairedIDText NOTIFY changed)
    Q_PROPERTY(QString trainerConnection READ trainerConnectionText NOTIFY changed)
    Q_PROPERTY(bool hasActiveTrainer READ hasActiveTrainer NOTIFY changed)
    Q_PROPERTY(tarvik::DeskANTPlusLine antPlusStatus READ antPlusLine NOTIFY changed)

public:
    struct Trial {
        std::string id;
        std::optional<std::string> previous;
        bool operator==(const Trial&) const = default;
    };

    // `scheduler` paces the scan results (500 ms); `analytics` receives "trainer_paired" (none:
    // no events).
    DevicesViewModel(std::shared_ptr<LocalRememberedDevicesRepository> repository, std::shared_ptr<TrainerService> trainer,
                     Scheduler& scheduler, DevicePairingAnalytics::Sender analytics = {}, QObject* parent = nullptr);
    ~DevicesViewModel() override;

    const std::shared_ptr<LocalRememberedDevicesRepository>& repository() const { return repo; }
    const std::shared_ptr<TrainerService>& trainer() const { return service; }
    Scheduler& scheduler() const { return pacing; }

    const std::vector<RememberedDevice>& devices() const { return deviceList; }
    void setDevices(std::vector<RememberedDevice> value);
    const std::vector<DiscoveredDevice>& scanResults() const { return scanList; }
    const std::optional<std::string>& error() const { return errorValue; }
    void setError(std::optional<std::string> value);
    const std::optional<std::string>& pairingID() const { return pairing; }
    const std::optional<std::string>& pairedID() const { return paired; }
    void setPairedID(std::optional<std::string> value);
    TrainerConnection trainerConnection() const { return connectionValue; }
    const TrainerSample& latest() const { return latestSample; }
    const std::map<std::string, std::string>& controllerStatuses() const { return statuses; }
    const std::optional<ANTPlusStatus>& antPlusStatus() const { return antPlus; }
    const std::optional<Trial>& trial() const { return trialValue; }

    std::optional<RememberedDevice> activeTrainer() const;

    void toggle(const RememberedDevice& device);
    void useTrainer(DeviceType type);
    void pair(const DiscoveredDevice& device, DeviceType type);

    // Options and statuses per role.
    bool readsFromTrainer(DeviceType type) const;
    bool offersTrainer(DeviceType type) const;
    std::vector<DeviceOption> options(DeviceType type) const;
    DeviceRoleStatus status(DeviceType type) const;

    // Role texts from the devices in use.
    std::string inUseNames(DeviceType type) const;
    std::optional<std::string> sourceName(DeviceType type) const;

    // The board.
    DeskSlot slot(DeviceType type, const std::optional<DeskDeviceReading>& reading) const;
    std::optional<DeviceOption> suggestion(DeviceType type) const;
    std::vector<DeskOwnedDevice> ownedDevices() const;
    void forget(const DeskOwnedDevice& device);
    std::vector<DiscoveredDevice> nearbyDevices() const;
    std::vector<std::pair<DeviceType, DeviceOption>> nearbyRows() const;
    static std::string nearbyTitle(int count);
    static std::string nearbyToggleTitle(bool open);
    static std::string nearbyToggleLabel(bool open, int count);
    struct Header {
        std::string title;
        std::optional<std::string> subtitle;
    };
    Header deskHeader(bool inRide) const;

    // Page life: what the page does each time it comes on screen (reload the devices, clear the
    // error and the paired id, start the scan), and the retry of its notices.
    Q_INVOKABLE void appear();
    Q_INVOKABLE void retry();

    // QML faces of the operations above; roles by raw value ("heartRate").
    int revision() const { return revisionValue; }
    QString errorText() const;
    void setErrorText(const QString& value);
    QString pairingIDText() const;
    QString pairedIDText() const;
    void setPairedIDText(const QString& value);
    QString trainerConnectionText() const;
    bool hasActiveTrainer() const { return activeTrainer().has_value(); }
    DeskANTPlusLine antPlusLine() const;
    // A role's card with the live reading of `live` (none: no reading).
    Q_INVOKABLE tarvik::DeskDeviceSlotCard slotFor(const QString& role, const tarvik::DeskLiveReadings* live) const;
    Q_INVOKABLE QList<tarvik::DeskDeviceOptionLine> optionsFor(const QString& role) const;
    Q_INVOKABLE QList<tarvik::DeskOwnedDeviceLine> ownedDeviceList() const;
    Q_INVOKABLE QList<tarvik::DeskNearbyDeviceLine> nearbyDeviceList() const;
    Q_INVOKABLE QList<tarvik::DeskNearbyOptionLine> nearbyRowList() const;
    Q_INVOKABLE tarvik::DeskDevicesHeaderLine header(bool inRide) const;
    Q_INVOKABLE QString roleText(const QString& role, const QString& which) const;
    Q_INVOKABLE QString useLabel(const QString& role, const QString& name) const;
    // The actions of an option row and a slot card, by the option's id.
    Q_INVOKABLE void pairOption(const QString& role, const QString& id);
    Q_INVOKABLE void useOption(const QString& role, const QString& id);
    Q_INVOKABLE void forgetDevice(const QString& id);
    Q_INVOKABLE QString nearbyTitleText(int count) const { return QString::fromStdString(nearbyTitle(count)); }
    Q_INVOKABLE QString nearbyToggleTitleText(bool open) const { return QString::fromStdString(nearbyToggleTitle(open)); }
    Q_INVOKABLE QString nearbyToggleLabelText(bool open, int count) const
    {
        return QString::fromStdString(nearbyToggleLabel(open, count));
    }

signals:
    void changed();

private:
    void touch();
    void setScanResults(std::vector<DiscoveredDevice> value);
    void setPairingID(std::optional<std::string> value);
    void setTrainerConnection(TrainerConnection value);
    void setLatest(const TrainerSample& value);
    void setControllerStatuses(std::map<std::string, std::string> value);
    void setAntPlusStatus(std::optional<ANTPlusStatus> value);
    void setTrial(std::optional<Trial> value);
    void onConnection(TrainerConnection state);
    void reportPairing(const std::optional<std::string>& failure);
    void rollBackTrial();
    void failPairing(const DiscoveredDevice& device, bool beforeRecords, const std::exception& failure);
    DeskSlotState slotState(DeviceType type, const std::optional<DeskDeviceReading>& reading) const;
    std::string trainersNearbyLine() const;
    DeskDeviceOptionLine optionLine(DeviceType type, const DeviceOption& option) const;
    const DiscoveredDevice* scanned(const std::string& id) const;

    std::shared_ptr<LocalRememberedDevicesRepository> repo;
    std::shared_ptr<TrainerService> service;
    Scheduler& pacing;
    DevicePairingAnalytics::Sender analytics;

    std::vector<RememberedDevice> deviceList;
    std::vector<DiscoveredDevice> scanList;
    std::optional<std::string> errorValue;
    std::optional<std::string> pairing;
    std::optional<std::string> paired;
    TrainerConnection connectionValue;
    TrainerSample latestSample;
    std::map<std::string, std::string> statuses;
    std::optional<ANTPlusStatus> antPlus;
    std::optional<std::string> pairingName;
    std::optional<Trial> trialValue;
    int revisionValue = 0;
    // The options per role of the current revision: every read of the board asks for them often.
    mutable std::map<DeviceType, std::vector<DeviceOption>> optionsCache;
    mutable int optionsRevision = -1;

    std::optional<std::vector<DiscoveredDevice>> waitingScan;
    std::optional<double> lastScanTaken;
    ScheduledWork scanThrottle;
    Subscription antPlusSubscription;
    Subscription statusSubscription;
    Subscription connectionSubscription;
    Subscription scanSubscription;
    Subscription samplesSubscription;
};

} // namespace tarvik
